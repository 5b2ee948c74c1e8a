// SPDX-License-Identifier: MIT
#include "display_loss.h"

#include "tk_engine.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tk {
namespace {

std::atomic<int> exitCode{0};
std::atomic<bool> uiThreadEnding{false};
std::atomic<bool> applicationShutDown{false};
TkVoidCallback lostCallback = nullptr;
void* lostUser = nullptr;
QtMessageHandler nextMessageHandler = nullptr;

// How long another thread that meets the broken connection waits for the UI thread to notice
// the loss too, and, once the UI thread is ending, for the application's shutdown (its last
// writes, which on a busy disk can take seconds), before letting Qt or Xlib end the process.
constexpr auto kNoticeWait = std::chrono::seconds(10);
constexpr auto kShutdownWait = std::chrono::seconds(60);

// Qt's X11 platform says this when its connection to the display breaks (the X server ended or
// closed the connection, as at log-off); Qt or Xlib then end the process with exit(1).
bool isDisplayLoss(QtMsgType type, const QString& message) {
    return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

[[noreturn]] void endProcess() {
    std::fflush(nullptr);
    std::_Exit(exitCode.load());
}

// On the UI thread, the first report of the loss runs the host's callback, which closes its
// window as the user would (the view controller shuts the application down, which finishes its
// pending work, before it tears anything down), and then ends the process with the code given
// to tk_loop_quit: the loop cannot run on without a display. Tearing the window down meets the
// broken connection again, on the UI thread or the render thread; such a report ends the
// process once the application has been shut down. Returning from a report would let Qt or
// Xlib end the process with exit code 1.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (nextMessageHandler) nextMessageHandler(type, context, message);
    if (!isDisplayLoss(type, message) || !lostCallback) return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        if (!uiThreadEnding.exchange(true)) lostCallback(lostUser);
        endProcess();
    }
    const auto since = std::chrono::steady_clock::now();
    while (!applicationShutDown.load() &&
           std::chrono::steady_clock::now() - since <
               (uiThreadEnding.load() ? kShutdownWait : kNoticeWait)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (applicationShutDown.load()) endProcess();
}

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
}

}  // extern "C"
