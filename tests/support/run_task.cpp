// SPDX-License-Identifier: MIT
#include "run_task.h"

#include <QEventLoop>
#include <QTimer>

namespace tk::test {

// Gives the test thread an application object and the event loop in which a waiting test lets its
// task run.
QCoreApplication& ensureApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        return *existing;
    }
    static int argc = 1;
    static char name[] = "tovokesta-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

namespace detail {

bool spinUntil(const bool& done, std::function<void()>& wake, std::chrono::milliseconds limit) {
    // A task that never suspended finished before wake was set; nothing would end the loop early.
    if (done) {
        return true;
    }
    QEventLoop loop;
    wake = [&loop] { loop.quit(); };
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    // The callback refers to the local loop, so a task finishing late must not find it.
    wake = nullptr;
    return done;
}

}  // namespace detail
}  // namespace tk::test
