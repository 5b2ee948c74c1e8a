// SPDX-License-Identifier: MIT
#include "ui/components/focus_in_view.h"

#include <algorithm>

#include <QQuickWindow>

#include "ui/components/scroll_into_view.h"

namespace tk {

// Follows the keyboard focus in the flickable's window and scrolls the flickable when the focus
// lands inside its content. setFlickable hands the window to _watch, whose connection calls
// _focusMoved on each focus change; that notes the scroll position and queues a check, and
// showFocused does the scrolling if the position is still the same.
void FocusInView::setFlickable(QQuickItem* flickable) {
    if (_flickable == flickable) return;
    // This drops only the old flickable's windowChanged connection; _watch drops the one to the
    // window.
    if (_flickable) disconnect(_flickable, nullptr, this, nullptr);
    _flickable = flickable;
    _watch(flickable ? flickable->window() : nullptr);
    if (flickable)
        connect(flickable, &QQuickItem::windowChanged, this, &FocusInView::_watch);
    emit flickableChanged();
}

void FocusInView::_watch(QQuickWindow* window) {
    // Disconnecting first keeps a single window watched when the flickable moves to another one or
    // to none.
    disconnect(_focusWatch);
    if (!window) return;
    _focusWatch = connect(window, &QQuickWindow::activeFocusItemChanged, this,
                          &FocusInView::_focusMoved);
}

void FocusInView::_focusMoved() {
    _contentYAtFocusMove = _contentY();
    // Later: the focus often moves while the layout that places the item is still pending.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A position that differs from the noted one means that the page was scrolled
            // meanwhile, and it is left there.
            if (_contentY() == _contentYAtFocusMove) showFocused();
        },
        Qt::QueuedConnection);
}

double FocusInView::_contentY() const {
    return _flickable ? _flickable->property("contentY").toReal() : 0.0;
}

void FocusInView::showFocused() {
    if (!_flickable || !_flickable->window() || !_flickable->isVisible()) return;
    QQuickItem* focused = _flickable->window()->activeFocusItem();
    auto* content = _flickable->property("contentItem").value<QQuickItem*>();
    if (!focused || !content || !content->isAncestorOf(focused)) return;
    const double view = _flickable->height();
    const double top = focused->mapToItem(content, QPointF(0, 0)).y();
    const double contentY = _flickable->property("contentY").toReal();
    // Capping the height at the view's makes a taller item count as one that just fits, so its top
    // is what shows.
    double wanted = contentYShowing(contentY, view, top, std::min(focused->height(), view));
    // Never past either end of the content.
    const double origin = _flickable->property("originY").toReal();
    const double lowest = origin - _flickable->property("topMargin").toReal();
    const double highest = origin + _flickable->property("contentHeight").toReal() - view +
                           _flickable->property("bottomMargin").toReal();
    // Content shorter than the view puts highest below lowest, which std::clamp does not allow:
    // 300 in a view of 500, without origin or margins, gives -200, and the max keeps the page at
    // 0.
    wanted = std::clamp(wanted, lowest, std::max(lowest, highest));
    if (wanted != contentY) _flickable->setProperty("contentY", wanted);
}

}  // namespace tk
