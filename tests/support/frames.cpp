// SPDX-License-Identifier: MIT
#include "frames.h"

#include <QEventLoop>
#include <QTimer>

namespace tk::test {

// A frame swap or the timer, whichever comes first, ends a local event loop. Only the swap sets
// the result, and both connections end with the loop.
bool awaitFrame(QQuickWindow& window, std::chrono::milliseconds limit) {
    QEventLoop loop;
    bool drawn = false;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            drawn = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    return drawn;
}

}  // namespace tk::test
