// SPDX-License-Identifier: MIT
#include "display_loss.h"

#include "tk_engine.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(TK_ENGINE_HAVE_X11)
#include "gui_application.h"

#include <QGuiApplication>

#include <chrono>
#include <thread>

#include <X11/Xlib.h>
#endif

namespace tk {
namespace {

std::atomic<int> exitCode{0};
std::atomic<bool> uiThreadEnding{false};
std::atomic<bool> applicationShutDown{false};
TkVoidCallback lostCallback = nullptr;
void* lostUser = nullptr;
QtMessageHandler nextMessageHandler = nullptr;

// Qt's X11 platform says this on the UI thread when its connection to the display breaks (the X
// server ended or closed the connection, as at log-off), and then ends the process with exit(1).
bool isDisplayLoss(QtMsgType type, const QString& message) {
    return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

[[noreturn]] void endProcess() {
    std::fflush(nullptr);
    std::_Exit(exitCode.load());
}

bool onUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// On the UI thread, the first report of the loss runs the host's callback, which closes its
// window as the user would (the view controller shuts the application down, which finishes its
// pending work, before it tears anything down), and then ends the process with the code given
// to tk_loop_quit: the loop cannot run on without a display. Tearing the window down meets the
// broken connection again; such a report, made inside the callback, ends the process once the
// application has been shut down, and before that returns, so that the callback goes on.
void onLossOnUiThread() {
    if (!uiThreadEnding.exchange(true)) {
        lostCallback(lostUser);
        endProcess();
    }
    if (applicationShutDown.load()) endProcess();
}

// Returning from Qt's warning would let Qt end the process with exit code 1. (A warning made
// while this handler runs on the same thread goes straight to standard error, not here: losses
// met inside the callback come through the X library's handler below.)
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (nextMessageHandler) nextMessageHandler(type, context, message);
    if (isDisplayLoss(type, message) && lostCallback && onUiThread()) onLossOnUiThread();
}

#if defined(TK_ENGINE_HAVE_X11)
// How long another thread that meets the broken connection of a display other than Qt's waits
// for the UI thread to notice the loss too, and, once the UI thread is ending, for the
// application's shutdown (its last writes, which on a busy disk can take seconds), before
// letting Xlib end the process.
constexpr auto kNoticeWait = std::chrono::seconds(10);
constexpr auto kShutdownWait = std::chrono::seconds(60);

// Qt's own connection to the display, which its render thread uses too.
Display* qtDisplay = nullptr;
XIOErrorHandler nextIoErrorHandler = nullptr;

// Xlib ends the process after a lost connection unless both its I/O error handler and the
// display's exit handler return; then the call that met the loss returns as failed, and later
// calls on that display do nothing. Before the handlers run, Xlib takes the display's lock for
// the thread that met the loss, as XLockDisplay does, and never gives it back, since it expects
// the process to end: given back here, or the next call on the display from another thread (the
// window's teardown on the UI thread) would wait for ever.
void keepRunning(Display* display, void*) {
    XUnlockDisplay(display);
}

void waitForLossOnUiThread() {
    const auto since = std::chrono::steady_clock::now();
    while (!applicationShutDown.load() &&
           std::chrono::steady_clock::now() - since <
               (uiThreadEnding.load() ? kShutdownWait : kNoticeWait)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (applicationShutDown.load()) endProcess();
}

// Every Xlib call that meets the lost connection, on any display and any thread, comes here
// instead of to Qt's handler, which always ended the process with exit code 1: on the render
// thread while the UI thread waited for that very thread to finish its frame, and on the UI
// thread when the callback's teardown met the loss again.
int handleIoError(Display* display) {
    if (!lostCallback) return nextIoErrorHandler ? nextIoErrorHandler(display) : 0;
    std::fprintf(stderr, "An Xlib call on display %s met the lost connection\n",
                 DisplayString(display));
    if (onUiThread()) {
        onLossOnUiThread();
    } else if (display != qtDisplay) {
        waitForLossOnUiThread();
    }
    // On Qt's display, the render thread carries on without it, and the UI thread, no longer
    // kept waiting for that thread, sees the loss on Qt's connection and closes the window.
    return 0;
}

void installIoErrorHandler() {
    static const bool installed = [] {
        auto* x11 = ensureGuiApplication()->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->display()) return false;
        qtDisplay = x11->display();
        XSetIOErrorExitHandler(qtDisplay, keepRunning, nullptr);
        nextIoErrorHandler = XSetIOErrorHandler(handleIoError);
        return true;
    }();
    (void)installed;
}
#endif

}  // namespace

void setDisplayLossExitCode(int code) {
    exitCode.store(code);
}

void noteApplicationShutDown() {
    applicationShutDown.store(true);
}

}  // namespace tk

extern "C" {

TK_ENGINE_API void tk_loop_on_display_lost(TkVoidCallback callback, void* user) {
    tk::lostCallback = callback;
    tk::lostUser = user;
    static const bool installed = [] {
        tk::nextMessageHandler = qInstallMessageHandler(tk::handleMessage);
        return true;
    }();
    (void)installed;
#if defined(TK_ENGINE_HAVE_X11)
    tk::installIoErrorHandler();
#endif
}

}  // extern "C"
