// SPDX-License-Identifier: MIT
// Test helper for the wine tests: starts a program with a command line that no shell can
// pass, such as one holding an unpaired surrogate, and returns its exit code.
//   tk_launch.exe [--debug] [--no-console] <program> [argument ...]
// Each argument is quoted when it holds a blank; the text \uXXXX (four hex digits) in an
// argument becomes that UTF-16 code unit. --debug runs the program under this helper as its
// debugger; --no-console gives up this helper's console first, so the program finds none.
#include <windows.h>

#include <string>

namespace {

std::wstring _unescape(const std::wstring& text) {
    std::wstring result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, L"\\u") == 0 && i + 6 <= text.size()) {
            result += static_cast<wchar_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::wstring _quoted(const std::wstring& argument) {
    return argument.find(L' ') == std::wstring::npos && !argument.empty()
               ? argument
               : L"\"" + argument + L"\"";
}

// Serves the debugged program's events until it ends.
void _debug() {
    DEBUG_EVENT event;
    while (WaitForDebugEvent(&event, INFINITE)) {
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
            CloseHandle(event.u.LoadDll.hFile);
        } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
                   event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
            status = DBG_EXCEPTION_NOT_HANDLED;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) return;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    bool debug = false;
    for (; first < argc && argv[first][0] == L'-' && argv[first][1] == L'-'; ++first) {
        const std::wstring option = argv[first];
        if (option == L"--debug") {
            debug = true;
        } else if (option == L"--no-console") {
            FreeConsole();
        } else {
            return 3;
        }
    }
    if (first >= argc) return 3;
    std::wstring commandLine = _quoted(argv[first]);
    for (int i = first + 1; i < argc; ++i) commandLine += L" " + _quoted(_unescape(argv[i]));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[first], commandLine.data(), nullptr, nullptr, FALSE,
                        debug ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr, nullptr, &startup,
                        &process)) {
        return 4;
    }
    if (debug) _debug();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 4;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
