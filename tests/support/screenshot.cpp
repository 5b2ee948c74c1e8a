// SPDX-License-Identifier: MIT
#include "screenshot.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>

#ifndef TOVOKESTA_SCREENSHOT_DIR
#error "TOVOKESTA_SCREENSHOT_DIR names the folder for the PNG files"
#endif

namespace tk::test {
namespace {

// The next frame the window draws, or 100 ms of its events when nothing asks for one (a still
// screen).
void nextFrame(QQuickWindow& window) {
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.update();
    frames.wait(100);
}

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
    while (since.elapsed() < limit.count()) {
        nextFrame(window);
        QImage now = window.grabWindow();
        if (now == last) return now;
        last = std::move(now);
    }
    return {};
}

void saveScreenshot(QQuickWindow& window, const QString& name) {
    const QImage image = settledGrab(window);
    ASSERT_FALSE(image.isNull()) << name.toStdString() << ": the screen never stopped changing";
    save(image, name);
}

void saveMovingScreenshot(QQuickWindow& window, const QString& name) {
    save(window.grabWindow(), name);
}

}  // namespace tk::test
