// SPDX-License-Identifier: MIT
#pragma once
// Loads the app's QML components (from the linked application library) into a real window
// for component tests, and finds, taps and types into their items.
#include <functional>
#include <memory>

#include <QByteArray>
#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace tk::test {

// A left click at the middle of `item`.
void tapItem(QQuickWindow& window, QQuickItem* item);

// A value of the app's theme by its name ("accent", "controlRadius"), as the views that
// `engine` loads see it; an invalid value, and a failed test, when there is none.
QVariant themeValue(QQmlEngine& engine, const char* name);
QColor themeColour(QQmlEngine& engine, const char* name);

class QuickFixture {
public:
    QuickFixture();
    ~QuickFixture();

    // Creates the component from QML text (with `import TovoKesta` and the Material style
    // already imported) inside the window; fails the test on errors.
    QQuickItem* create(const QByteArray& body);

    QQmlEngine& engine() { return *_engine; }
    QColor themeColour(const char* name) { return test::themeColour(*_engine, name); }
    QQuickWindow& window() { return *_window; }

    // The first item below `root` (depth first, `root` included) that matches.
    static QQuickItem* find(QQuickItem* root, const std::function<bool(QQuickItem*)>& match);
    static QQuickItem* findNamed(QQuickItem* root, const QString& objectName);

    void tap(QQuickItem* item);
    void press(QQuickItem* item, Qt::Key key);

private:
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::vector<QQuickItem*> _created;
};

}  // namespace tk::test
