// SPDX-License-Identifier: MIT
#include <windows.h>

#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <ios>

#include "command_line.h"
#include "engine_project.h"
#include "host_window.h"
#include "tk_engine.h"

namespace {

// Opens a console of the program's own and sends standard output and error to it.
void OpenDebugConsole() {
    // Fails when the process already has a console; the streams then stay as they are.
    if (!AllocConsole()) return;
    FILE* stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    tk_engine_rebind_output_streams();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) OpenDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    {
        EngineProject project(L"data");
        project.entryArguments = CollectArguments();

        HostWindow window(project);
        if (!window.CreateTopLevel(L"TovoKesta", Win32Window::Point{10, 10},
                                   Win32Window::Size{1280, 720}))
            return 1;
        window.SetQuitWhenClosed(true);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }  // the window and its view go here, the application's pending writes with them

    CoUninitialize();
    // With the shared C++ run time loaded (Qt's), the process ends here, without the libraries'
    // detach handlers, which have nothing left to keep: under wine, that of libstdc++-6.dll,
    // run after Qt's own, never returned, and the program never ended.
    if (GetModuleHandleW(L"libstdc++-6.dll")) {
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), 0);
    }
    return 0;
}
