// SPDX-License-Identifier: MIT
// A host in miniature for the display-loss test: opens a display connection of its own, makes an
// engine and a view from the library on its command line and hands the engine a display-lost
// callback that, like the real host's, destroys the view and then destroys a window on its own,
// now broken, connection. Prints "ready" once all is made and waits for a line on standard
// input (the test ends the X server meanwhile). Then, in the case "other-thread", a thread of
// its own makes an Xlib call on Qt's connection while the UI thread waits for that thread, as
// the UI thread waits for the render thread during a frame; in the case "ui-thread" it goes
// straight on. Then it runs the loop. The callback prints "closed" once the view is gone, and
// would quit the loop with 0 after the window.

#include "tk_engine.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include <X11/Xlib.h>

namespace {

struct Host {
    Display* display;
    Window window;
    TkViewControllerRef view;
    Display* qtDisplay;
};

// As the real host's window teardown does, it meets the lost connection again: on Qt's
// connection (the view's graphics) and on its own.
void closeOnLoss(void* user) {
    auto* host = static_cast<Host*>(user);
    tk_view_controller_destroy(host->view);
    std::puts("closed");
    XSync(host->qtDisplay, False);
    XDestroyWindow(host->display, host->window);
    XFlush(host->display);
    tk_loop_quit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    const bool otherThread = std::strcmp(argv[2], "other-thread") == 0;
    if (!otherThread && std::strcmp(argv[2], "ui-thread") != 0) return 64;

    Host host{};
    host.display = XOpenDisplay(nullptr);
    if (!host.display) return 2;
    host.window = XCreateSimpleWindow(host.display, DefaultRootWindow(host.display), 0, 0, 10, 10,
                                      0, 0, 0);
    XSync(host.display, False);

    TkEngineProject project{};
    project.app_library_path = argv[1];
    TkEngineRef engine = tk_engine_create(&project);
    if (!engine) return 3;
    host.view = tk_view_controller_create(320, 240, engine);
    if (!host.view) return 4;
    tk_loop_on_display_lost(closeOnLoss, &host);
    host.qtDisplay = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();

    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    if (otherThread) {
        std::thread([&host] { XSync(host.qtDisplay, False); }).join();
    }
    std::fflush(nullptr);
    return tk_loop_run() == 0 ? 5 : 6;
}
