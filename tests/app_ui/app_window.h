// SPDX-License-Identifier: MIT
#pragma once
// Runs the real application library the way the engine does: loads data/app.so, calls its
// entry point with a QML engine of its own and mounts the root it gets in a window.
#include <memory>

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include "tk_engine.h"

namespace tk::test {

class AppWindow {
public:
    explicit AppWindow(QSize size = {1280, 720});
    ~AppWindow();

    // Loads `library` and runs its entry point; the entry point's result (0: mounted).
    int start(const QString& library);

    QQmlEngine& engine() { return *_engine; }
    QQuickWindow& window() { return *_window; }
    QQuickItem* root() const { return _root; }

    // The window's content as drawn now.
    QImage grab();
    // Writes the settled window to `name`.png in the screenshot folder; fails the test on
    // errors.
    void saveScreenshot(const QString& name);

private:
    static void _mount(TkAppContext* context, void* rootItem);

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    QByteArray _assets;
    TkAppContext _context{};
    QQuickItem* _root = nullptr;
};

}  // namespace tk::test
