// SPDX-License-Identifier: MIT
#include "frames.h"

#include <atomic>
#include <memory>

#include <QEventLoop>
#include <QTimer>

namespace tk::test {

bool awaitFrame(QQuickWindow& window, std::chrono::milliseconds limit) {
    // A frame the render thread had already taken from the scene when asked may still be
    // drawing: it shows the items as they were laid out before. Only a frame synchronised
    // after this call follows the layout (its polish runs before the synchronisation).
    auto synchronised = std::make_shared<std::atomic<bool>>(false);
    const QMetaObject::Connection sync = QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [synchronised] { synchronised->store(true); }, Qt::DirectConnection);
    QEventLoop loop;
    bool drawn = false;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&, synchronised] {
            if (!synchronised->load()) return;
            drawn = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    QObject::disconnect(sync);
    return drawn;
}

}  // namespace tk::test
