// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "tk_engine.h"

// Where the UI engine finds its assets, its ICU data and the application library, and what
// the application's entry point is given. Paths are relative to the program's folder.
struct EngineProject {
    // Made for one folder; every path below names an entry of that folder.
    explicit EngineProject(const std::wstring& folder);

    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring appLibraryPath;
    // Empty: the engine calls the application's default entry point.
    std::string entryPoint;
    // UTF-8 texts, in command-line order.
    std::vector<std::string> entryArguments;
    TkGpuPreference gpuPreference = TK_GPU_PREFERENCE_DEFAULT;
    TkUiThreadPolicy uiThreadPolicy = TK_UI_THREAD_DEFAULT;
};
