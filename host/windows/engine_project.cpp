// SPDX-License-Identifier: MIT
#include "engine_project.h"

namespace {
// The folder inside the project folder where the UI engine looks for its assets.
constexpr wchar_t _assetFolderName[] = L"assets";
}  // namespace

EngineProject::EngineProject(const std::wstring& folder)
    : assetsPath(folder + L"\\" + _assetFolderName),
      icuDataPath(folder + L"\\icudtl.dat"),
      appLibraryPath(folder + L"\\app.so") {}
