// SPDX-License-Identifier: MIT
// Test helper for the wine tests: acts on the host's window from another process.
//   tk_poke.exe fontchange   sends WM_FONTCHANGE to the window titled "TovoKesta"
//   tk_poke.exe close        posts WM_CLOSE to it
//   tk_poke.exe endsession   sends WM_ENDSESSION to it: the session ends (a log-off)
//   tk_poke.exe endsession-cancelled   sends WM_ENDSESSION saying the session goes on
//   tk_poke.exe minsize      asks it for WM_GETMINMAXINFO and records the smallest client size
//                            that its answer allows ("min_client WxH")
//   tk_poke.exe url <link>   records the link it was started with (a URL scheme's handler)
// Exit code 0 on success, 2 when the window is not found, 3 on bad usage.
#include <windows.h>

#include <string>

#include "test_record.h"

namespace {

std::string _utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 3;
    const std::wstring verb = argv[1];
    if (verb == L"url") {
        if (argc != 3) return 3;
        recordLine("probe_url " + _utf8(argv[2]));
        return 0;
    }
    const HWND window = FindWindowW(nullptr, L"TovoKesta");
    if (window == nullptr) return 2;
    if (verb == L"fontchange") {
        SendMessageW(window, WM_FONTCHANGE, 0, 0);
        return 0;
    }
    if (verb == L"minsize") {
        MINMAXINFO info{};
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
        const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
        recordLine("min_client " + std::to_string(info.ptMinTrackSize.x - frameWidth) + "x" +
                   std::to_string(info.ptMinTrackSize.y - frameHeight));
        return 0;
    }
    if (verb == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 2;
    if (verb == L"endsession") {
        SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        return 0;
    }
    if (verb == L"endsession-cancelled") {
        SendMessageW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
        return 0;
    }
    return 3;
}
