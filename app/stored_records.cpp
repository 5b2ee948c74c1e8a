#include "stored_records.h"
