// SPDX-License-Identifier: MIT
#pragma once
// Screenshots of a window for the gallery in <build>/screenshots/: taken once the screen has
// stopped changing, so that a picture never catches a transition halfway, however slow the
// machine, and no test waits a fixed time for animations to end.
#include <chrono>

#include <QImage>
#include <QQuickWindow>
#include <QString>

namespace tk::test {

// The window's content once two grabs in a row are the same picture; a null image when it
// was still changing after `limit`. A grab under the sanitizers on a busy machine can take
// seconds.
QImage settledGrab(QQuickWindow& window,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));

// Writes settledGrab() to <build>/screenshots/`name`.png; fails the test when the screen did
// not settle or the file could not be written.
void saveScreenshot(QQuickWindow& window, const QString& name);

// Writes the content as drawn now: for a screen that never settles (a busy indicator).
void saveMovingScreenshot(QQuickWindow& window, const QString& name);

}  // namespace tk::test
