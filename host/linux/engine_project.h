// SPDX-License-Identifier: MIT
#pragma once

#include "tk_engine.h"

#include <string>
#include <vector>

// Where the engine finds the application and its data, and what the entry point is given.
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::string entryPoint;  // empty: the application's default entry point
    std::vector<std::string> entryArguments;

    // The project for `folder`: its "assets" folder, "icudtl.dat" and "app.so".
    static EngineProject ForFolder(const std::string& folder);

    // A view for the engine's C API; valid while this project and `argv` are unchanged.
    TkEngineProject ToEngineProject(std::vector<const char*>& argv) const;
};
