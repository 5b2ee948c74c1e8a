// SPDX-License-Identifier: MIT
#pragma once

#include "tk_engine.h"

#include <string>

namespace tk {

// `path` taken from the host program's folder when it is relative; empty stays empty.
std::string fromProgramFolder(const std::string& path);

// Loads the application library (a path relative to the host program's folder, or absolute)
// and keeps it loaded for the rest of the process; loading it again gives the same library. Returns
// false with `error` set on failure.
bool loadAppLibrary(const std::string& path, std::string& error, void** handle);

// The application's entry point: `name`, or the default entry point when it is empty.
// Null when the library does not export it.
TkAppEntryPoint resolveEntryPoint(void* handle, const std::string& name);

}  // namespace tk
