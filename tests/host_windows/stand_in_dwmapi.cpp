// SPDX-License-Identifier: MIT
// Stands in for dwmapi.dll in the wine tests: records the attributes that the host sets.
#include <windows.h>

#include <string>

#include "test_record.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND, DWORD attribute, const void* value, DWORD size) {
    std::string line =
        "dwm_attribute " + std::to_string(attribute) + " size=" + std::to_string(size);
    if (size == sizeof(DWORD) && value != nullptr)
        line += " value=" + std::to_string(*static_cast<const DWORD*>(value));
    recordLine(line);
    return S_OK;
}
