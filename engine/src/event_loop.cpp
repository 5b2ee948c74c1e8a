// SPDX-License-Identifier: MIT
#include "display_loss.h"
#include "gui_application.h"
#include "tk_engine.h"

#include <QGuiApplication>
#include <QSocketNotifier>

extern "C" {

// Lets a host watch file descriptors for reading and run or quit Qt's event loop; each watcher
// belongs to the application object and lasts as long.
TK_ENGINE_API void tk_loop_watch_fd(int fd, TkFdCallback callback, void* user) {
    QGuiApplication* app = tk::ensureGuiApplication();
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [fd, callback, user] { callback(fd, user); });
}

TK_ENGINE_API int tk_loop_run(void) {
    tk::ensureGuiApplication();
    return QGuiApplication::exec();
}

TK_ENGINE_API void tk_loop_quit(int code) {
    // Stored before the loop is told to exit, so a display lost while quitting still ends the
    // process with this code.
    tk::setDisplayLossExitCode(code);
    QCoreApplication::exit(code);
}

}  // extern "C"
