// SPDX-License-Identifier: MIT
#include "screenshot.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>

#include "frames.h"

#ifndef TOVOKESTA_SCREENSHOT_DIR
#error "TOVOKESTA_SCREENSHOT_DIR names the folder for the PNG files"
#endif

namespace tk::test {
namespace {

// Grabs a window's picture and writes it as a PNG, either at once or after two grabs in a row have
// matched. A null image stands for a failed grab or a screen that did not settle, and fails the
// test before anything is written.
void save(const QImage& image, const QString& name) {
    const QDir folder(QStringLiteral(TOVOKESTA_SCREENSHOT_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(folder.filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

}  // namespace

QImage settledGrab(QQuickWindow& window, std::chrono::milliseconds limit) {
    QElapsedTimer since;
    since.start();
    QImage last = window.grabWindow();
    // The time is checked only between rounds, so a slow grab can overrun the limit, and one round
    // is needed for a match.
    while (since.elapsed() < limit.count()) {
        // The next frame, or 100 ms of events when nothing asks for one (a still screen).
        awaitFrame(window, std::chrono::milliseconds(100));
        QImage now = window.grabWindow();
        if (now == last) return now;
        last = std::move(now);
    }
    return {};
}

void saveScreenshot(QQuickWindow& window, const QString& name) {
    const QImage image = settledGrab(window);
    // A failed ASSERT returns from this function, so save() is not reached.
    ASSERT_FALSE(image.isNull()) << name.toStdString() << ": the screen never stopped changing";
    save(image, name);
}

void saveMovingScreenshot(QQuickWindow& window, const QString& name) {
    save(window.grabWindow(), name);
}

}  // namespace tk::test
