// SPDX-License-Identifier: MIT
#pragma once
// Waiting for a Qt Quick window to draw.
#include <chrono>

#include <QQuickWindow>

namespace tk::test {

// Asks the window for a frame and runs this thread's events until one laid out after the call
// has been drawn; false when none was drawn within `limit`. The render thread reports the frame to this thread
// through a queued call: a receiver it called directly could already be gone here.
bool awaitFrame(QQuickWindow& window, std::chrono::milliseconds limit);

}  // namespace tk::test
