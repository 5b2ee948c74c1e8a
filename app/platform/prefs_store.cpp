#include "prefs_store.h"
