// SPDX-License-Identifier: MIT
#pragma once
// The shop as a host runs it: the real application library in the real UI engine, through the
// engine's C API, its view embedded in a top-level X11 window of 1280 x 720 that is mapped once
// the first frame is drawn. The test then reads and presses the Qt Quick items in-process.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "tk_engine.h"

class QQuickItem;
class QQuickWindow;
struct _XDisplay;

namespace tk::e2e {

// The root's home screens.
enum class Screen { Loading, Error, MainFrame, Other };
const char* screenName(Screen screen);

class ShopWindow : public QObject {
    Q_OBJECT

public:
    ShopWindow();  // throws std::runtime_error when the display, engine or view cannot be made
    ~ShopWindow() override;

    QQuickWindow* quickWindow() const { return _quickWindow; }
    TkEngineRef engine() const { return tk_view_controller_get_engine(_controller); }

    // The home screen shown now, and every home screen shown so far, in order (the same
    // screen twice in a row when it was made again).
    Screen screen() const;
    const QList<Screen>& screens() const { return _screens; }

    // The first visible item, in tree order, for which `match` holds, or null.
    QQuickItem* findVisible(const std::function<bool(QQuickItem*)>& match) const;
    QQuickItem* visibleWithText(const QString& text) const;

    // Presses `item` with the left mouse button at its centre.
    void click(QQuickItem* item) const;
    // Clicks the item where it is now, without waiting for a frame: for quick repeated taps on
    // an item that has not moved since the last click.
    void clickAgain(QQuickItem* item) const;

private slots:
    void _loadingShownOrHidden();
    void _homeItemChanged();

private:
    static void _mapOnFirstFrame(void* shopWindow);

    _XDisplay* _display = nullptr;
    unsigned long _topLevel = 0;  // an X11 Window
    TkViewControllerRef _controller = nullptr;
    QQuickWindow* _quickWindow = nullptr;
    QPointer<QQuickItem> _loading;  // the root's loading screen
    QPointer<QQuickItem> _home;     // the app frame's loader of the other home screens
    QList<Screen> _screens;
};

// Runs the event loop until `condition` holds or `limitMs` has passed; gives `condition`.
bool await(const std::function<bool()>& condition, int limitMs = 20'000);

}  // namespace tk::e2e
