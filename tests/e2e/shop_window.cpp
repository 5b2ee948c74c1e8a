// SPDX-License-Identifier: MIT
#include "shop_window.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>
#include <stdexcept>

#include "frames.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace tk::e2e {
namespace {

// Hosts the shop's engine view in an X11 window and records each home screen as it appears. The
// constructor loads the application, finds the loading screen, embeds the view and waits until it
// is exposed; from then on, signals from the loading screen and the home loader extend the list of
// screens. Searches walk the visible item tree, and clicks are sent to the Qt Quick window.
// Everything runs in one process, so waiting has to keep the event loop turning.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Searches depth first, testing a parent before its children. A hidden item ends the search of its
// whole branch, so a match is visible along with its ancestors.
QQuickItem* findIn(QQuickItem* item, const std::function<bool(QQuickItem*)>& match) {
    if (!item || !item->isVisible()) return nullptr;
    if (match(item)) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findIn(child, match)) return found;
    }
    return nullptr;
}

// Like findIn, but hidden items and their children as well.
QQuickItem* findAnywhere(QQuickItem* item, const QString& objectName) {
    if (item->objectName() == objectName) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findAnywhere(child, objectName)) return found;
    }
    return nullptr;
}

bool hasText(QQuickItem* item, const QString& text) {
    // An invalid value means the item has no such property, which keeps plain items from matching
    // a search for empty text.
    const QVariant value = item->property("text");
    return value.isValid() && value.toString() == text;
}

// Which home screen `item` (the app frame's home loader's item) is.
Screen screenOf(QQuickItem* item) {
    if (findIn(item, [](QQuickItem* i) { return i->objectName() == QStringLiteral("tabPages"); })) {
        return Screen::MainFrame;
    }
    // Both texts are required, so a retry button on some other screen does not count as the error
    // screen.
    if (findIn(item, [](QQuickItem* i) { return hasText(i, QStringLiteral("Try again")); }) &&
        findIn(item, [](QQuickItem* i) {
            return hasText(i, QStringLiteral("Could not load the catalog"));
        })) {
        return Screen::Error;
    }
    return Screen::Other;
}

}  // namespace

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::Loading:
            return "loading";
        case Screen::Error:
            return "error";
        case Screen::MainFrame:
            return "main frame";
        case Screen::Other:
            break;
    }
    return "other";
}

ShopWindow::ShopWindow() {
    _display = XOpenDisplay(nullptr);
    if (!_display) throw std::runtime_error("no X display");

    const char* arguments[] = {"--e2e"};
    TkEngineProject project{};
    project.assets_path = TOVOKESTA_DATA_DIR "/assets";
    project.icu_data_path = "";
    project.app_library_path = TOVOKESTA_DATA_DIR "/app.so";
    project.entry_point = "";
    project.entry_argc = 1;
    project.entry_argv = arguments;
    TkEngineRef engine = tk_engine_create(&project);
    if (!engine) throw std::runtime_error("the engine could not load the application library");
    _controller = tk_view_controller_create(kWidth, kHeight, engine);
    if (!_controller) {
        // No controller exists yet to take the engine along, so it is destroyed by hand here.
        tk_engine_destroy(engine);
        throw std::runtime_error("the engine could not make its view");
    }

    // The view's QQuickWindow is the only Qt Quick window of the process.
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) _quickWindow = quick;
    }
    if (!_quickWindow) throw std::runtime_error("the view has no Qt Quick window");

    // Follow the home screens from the first one on: the root's loading screen, then what the
    // app frame's home loader shows. The frame is made after the root, so its loader is looked
    // up when the loading screen first goes.
    _loading = findAnywhere(_quickWindow->contentItem(), QStringLiteral("loadingScreen"));
    if (!_loading) throw std::runtime_error("the root has no item named \"loadingScreen\"");
    connect(_loading, &QQuickItem::visibleChanged, this, &ShopWindow::_loadingShownOrHidden);
    // The signal reports changes only, so a loading screen that is already visible has to be
    // recorded here or the list would lack its first entry.
    if (_loading->isVisible()) _screens.append(Screen::Loading);

    _topLevel = XCreateSimpleWindow(_display, DefaultRootWindow(_display), 10, 10, kWidth, kHeight,
                                    0, 0, 0);
    XStoreName(_display, _topLevel, "TovoKesta");
    const auto view =
        static_cast<Window>(tk_view_get_native_window(tk_view_controller_get_view(_controller)));
    // The view is mapped now but stays unseen, because X shows a child only once its parent is
    // mapped too, and the top-level window waits for the first frame.
    XReparentWindow(_display, view, _topLevel, 0, 0);
    XMapWindow(_display, view);
    XFlush(_display);

    // Registered before the redraw is forced, so the frame that redraw produces cannot slip past
    // the callback.
    tk_engine_set_next_frame_callback(tk_view_controller_get_engine(_controller), _mapOnFirstFrame,
                                      this);
    tk_view_controller_force_redraw(_controller);
    // Exposure depends on the callback mapping the top-level window, which happens while await
    // runs the event loop.
    if (!await([this] { return _quickWindow->isExposed(); })) {
        throw std::runtime_error("the shop window was not shown after its first frame");
    }
}

// Static because the C API takes a plain function pointer; the object comes back through the
// untyped argument.
void ShopWindow::_mapOnFirstFrame(void* shopWindow) {
    auto* self = static_cast<ShopWindow*>(shopWindow);
    XMapWindow(self->_display, self->_topLevel);
    XFlush(self->_display);
}

ShopWindow::~ShopWindow() {
    // The controller goes first: destroying an X window also destroys its children, which would
    // take the view's window away while the engine still uses it. The display closes last, since
    // the window call needs it.
    if (_controller) tk_view_controller_destroy(_controller);
    if (_topLevel) XDestroyWindow(_display, _topLevel);
    if (_display) XCloseDisplay(_display);
}

void ShopWindow::_loadingShownOrHidden() {
    if (_loading->isVisible()) {
        _screens.append(Screen::Loading);
        return;
    }
    // Once the loader is known, its own signal reports further screens; connecting a second time
    // would record each of them twice.
    if (_home) return;
    _home = findAnywhere(_quickWindow->contentItem(), QStringLiteral("home"));
    if (!_home) return;
    // Connected by name, as the loader is held as a plain QQuickItem, which does not declare this
    // signal.
    connect(_home, SIGNAL(itemChanged()), this, SLOT(_homeItemChanged()));
    // The loader may already hold an item whose signal came before the connection, so the first
    // one is recorded by hand.
    _homeItemChanged();
}

void ShopWindow::_homeItemChanged() {
    // An emptied loader also signals, but has no item and adds no entry.
    if (auto* item = _home->property("item").value<QQuickItem*>()) _screens.append(screenOf(item));
}

// The loading screen takes precedence while visible, whatever the home loader holds. Before that
// loader is found, or while it is empty, the result is Other.
Screen ShopWindow::screen() const {
    if (_loading && _loading->isVisible()) return Screen::Loading;
    auto* item = _home ? _home->property("item").value<QQuickItem*>() : nullptr;
    return item ? screenOf(item) : Screen::Other;
}

QQuickItem* ShopWindow::findVisible(const std::function<bool(QQuickItem*)>& match) const {
    return findIn(_quickWindow->contentItem(), match);
}

QQuickItem* ShopWindow::visibleWithText(const QString& text) const {
    return findVisible([&](QQuickItem* item) { return hasText(item, text); });
}

void ShopWindow::click(QQuickItem* item) const {
    // Layouts place their items while the next frame is prepared: press where the item is drawn.
    test::awaitFrame(*_quickWindow, std::chrono::seconds(5));
    clickAgain(item);
}

void ShopWindow::clickAgain(QQuickItem* item) const {
    // Maps the middle to scene coordinates, which are the window's own: an unscaled 100 x 40 item
    // at (200, 300) is pressed at (250, 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_quickWindow, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

bool await(const std::function<bool()>& condition, int limitMs) {
    // Events are processed between checks, which lets the shop advance meanwhile. The condition
    // runs many times, so it should be cheap and free of side effects.
    return QTest::qWaitFor(condition, limitMs);
}

}  // namespace tk::e2e
