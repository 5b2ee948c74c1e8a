#include "app_folder.h"
