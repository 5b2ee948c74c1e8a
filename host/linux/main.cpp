// SPDX-License-Identifier: MIT
// tovokesta_app on Linux: opens the shop's window with the application from the folder "data"
// beside the program and runs until the window is closed. SIGTERM, SIGINT, SIGHUP and the loss
// of the display's connection close the window the same way, so the application finishes its
// pending work and the exit code is that of a close.

#include "arguments.h"
#include "engine_project.h"
#include "host_window.h"
#include "termination_signals.h"
#include "tk_engine.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

namespace {

void pumpEvents(int /*fd*/, void* window) {
    static_cast<X11Window*>(window)->PumpEvents();
}

void closeWindow(void* window) {
    static_cast<X11Window*>(window)->Close();
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("Cannot open the X display.\n", stderr);
        return 1;
    }

    EngineProject project = EngineProject::ForFolder("data");
    project.entryArguments = CollectArguments(argc, argv);

    int exitCode = 0;
    {
        auto window = std::make_unique<HostWindow>(display, project);
        if (!window->CreateTopLevel("TovoKesta", {10, 10}, {1280, 720})) {
            exitCode = 1;
        } else {
            window->SetQuitWhenClosed(true);
            tk_loop_watch_fd(ConnectionNumber(display), pumpEvents, window.get());
            tk_loop_on_display_lost(closeWindow, window.get());
            if (!WatchTerminationSignals(closeWindow, window.get())) {
                std::fputs("Cannot watch for termination signals.\n", stderr);
            }
            window->PumpEvents();
            tk_loop_run();
        }
    }
    XCloseDisplay(display);
    return exitCode;
}
