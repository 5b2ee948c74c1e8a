// SPDX-License-Identifier: MIT
#include "frame_pacing.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <memory>

namespace tk {
namespace {

// Holds a window's render thread to its screen's refresh rate. Two handlers share one Pacer: a
// screen change writes the interval, and each frame's end reads it and sleeps.
constexpr double kFallbackRefreshHz = 60.0;

// The shortest time between two frames' ends, in microseconds, for `screen`.
qint64 refreshIntervalUs(const QScreen* screen) {
    // A missing screen or a rate of 1 Hz or less counts as 60 Hz, giving 16666 us.
    const double hz =
        screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kFallbackRefreshHz;
    return static_cast<qint64>(1'000'000.0 / hz);
}

struct Pacer {
    std::atomic<qint64> intervalUs;
    QElapsedTimer sinceLastFrame;  // touched on the render thread only
};

}  // namespace

void paceFrames(QQuickWindow* window) {
    auto pacer = std::make_shared<Pacer>();
    pacer->intervalUs = refreshIntervalUs(window->screen());
    QObject::connect(window, &QWindow::screenChanged, window,
                     [pacer](QScreen* screen) { pacer->intervalUs = refreshIntervalUs(screen); });
    // The direct connection makes the sleep block the render thread, not the UI thread.
    QObject::connect(
        window, &QQuickWindow::afterFrameEnd, window,
        [pacer] {
            if (pacer->sinceLastFrame.isValid()) {
                // With 16666 us and 6000 already spent, it sleeps 10666.
                const qint64 left = pacer->intervalUs - pacer->sinceLastFrame.nsecsElapsed() / 1000;
                if (left > 0) QThread::usleep(static_cast<unsigned long>(left));
            }
            // Restarted after the sleep, so the wait is not counted towards the next frame.
            pacer->sinceLastFrame.start();
        },
        Qt::DirectConnection);
}

}  // namespace tk
