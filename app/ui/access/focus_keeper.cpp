// SPDX-License-Identifier: MIT
#include "ui/access/focus_keeper.h"

#include "ui/access/keyboard_focus.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace tk {
namespace {

// Keeps the last usable control in `_lastControl` as the window's focus moves, so that the
// per-frame check can tell a control disabled under the focus from one that went away. `check`
// returns early while the focus is on a shown control. Otherwise it tries the neighbour of the
// disabled control, then falls back to `focusHome`.
constexpr const char* kHomeProperty = "focusHome";

// Opacity is not looked at: a page fading in while it is pushed is already the page on show.
bool shown(const QQuickItem* item) {
    return item->isVisible() && item->window() != nullptr;
}

// The last shown item with a true `focusHome`, in tree order, below `item`.
QQuickItem* lastHome(QQuickItem* item) {
    QQuickItem* found = nullptr;
    if (!item->isVisible()) return nullptr;
    if (item->property(kHomeProperty).toBool() && item->isEnabled()) found = item;
    for (QQuickItem* child : item->childItems()) {
        // A later match overwrites an earlier one and a descendant overwrites its ancestor: with
        // matches P, its child C and a later sibling Q, the result is Q, or C once Q is hidden.
        if (QQuickItem* home = lastHome(child)) found = home;
    }
    return found;
}

}  // namespace

void FocusKeeper::setWindow(QQuickWindow* window) {
    if (_window == window) return;
    if (_window) disconnect(_window, nullptr, this, nullptr);
    _window = window;
    _lastControl = nullptr;
    KeyboardFocus::watchInput();
    if (_window) {
        connect(_window, &QQuickWindow::afterAnimating, this, &FocusKeeper::check);
        connect(_window, &QQuickWindow::activeFocusItemChanged, this, &FocusKeeper::_focusChanged);
    }
    emit windowChanged();
}

void FocusKeeper::_focusChanged() {
    QQuickItem* focused = _window->activeFocusItem();
    if (isShownControl(focused)) _lastControl = focused;
    // Focus that arrives after a key without the keyboard's reason (a page under a closed one
    // given its focus back, a popup's first item) still shows as keyboard focus.
    if (!focused || !KeyboardFocus::lastInputWasKeyboard()) return;
    const QVariant reason = focused->property("focusReason");
    if (!reason.isValid()) return;
    switch (reason.value<Qt::FocusReason>()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return;
    default:
        focused->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    }
}

bool FocusKeeper::isShownControl(const QQuickItem* item) {
    return item && item->activeFocusOnTab() && item->isEnabled() && shown(item);
}

QQuickItem* FocusKeeper::focusHome(QQuickWindow* window) {
    if (!window) return nullptr;
    QQuickItem* root = window->contentItem();
    if (QQuickItem* home = lastHome(root)) return home;
    QQuickItem* first = root->nextItemInFocusChain(true);
    return isShownControl(first) ? first : nullptr;
}

void FocusKeeper::check() {
    if (!_window || isShownControl(_window->activeFocusItem())) return;
    if (_lastControl && !_lastControl->isEnabled() && shown(_lastControl)) {
        QQuickItem* next = _lastControl->nextItemInFocusChain(true);
        if (isShownControl(next) && next->parentItem() == _lastControl->parentItem()) {
            KeyboardFocus::give(next);
            return;
        }
    }
    if (QQuickItem* home = focusHome(_window)) KeyboardFocus::give(home);
}

}  // namespace tk
