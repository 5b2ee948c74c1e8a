// SPDX-License-Identifier: MIT
#include "open_url.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

// Converts the link to UTF-16, measuring first and filling second, and has the shell open it. An
// empty text or invalid UTF-8 measures as 0 and is refused before the shell is asked.
bool openUrl(const std::string& url) {
    const int size = static_cast<int>(url.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, url.data(), size, nullptr, 0);
    if (length == 0) return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, url.data(), size, wide.data(), length) ==
        0)
        return false;
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
