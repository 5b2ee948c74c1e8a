// SPDX-License-Identifier: MIT
#include "ui/access/keyboard_focus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QQuickItem>

#include <algorithm>

namespace tk {
namespace {

// Notes whether each press comes from the keyboard or a pointer, and tells the singletons that
// follow it when that changes; lets every event through.
class InputWatch : public QObject {
public:
    using QObject::QObject;

    bool keyboard = true;
    QList<QPointer<KeyboardFocus>> followers;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            note(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            note(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void note(bool fromKeyboard) {
        if (keyboard == fromKeyboard) return;
        keyboard = fromKeyboard;
        for (const QPointer<KeyboardFocus>& follower : followers)
            if (follower) emit follower->keyboardInputChanged();
    }
};

// The one watch of the process, made with the first call once the application exists.
InputWatch* inputWatch() {
    static QPointer<InputWatch> watch;
    if (!watch && QCoreApplication::instance()) {
        watch = new InputWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }
    return watch;
}

}  // namespace

int steppedIndex(int index, int count, int columns, int rowsPerPage, int key) {
    if (count <= 0 || columns <= 0) return -1;
    const int page = columns * std::max(1, rowsPerPage);
    int wanted;
    switch (key) {
    // In a grid, Left and Right stay in the row; in a list they move as Up and Down do.
    case Qt::Key_Left:
        wanted = columns > 1 && index % columns == 0 ? index : index - 1;
        break;
    case Qt::Key_Right:
        wanted = columns > 1 && index % columns == columns - 1 ? index : index + 1;
        break;
    case Qt::Key_Up: wanted = index - columns; break;
    case Qt::Key_Down: wanted = index + columns; break;
    case Qt::Key_Home: wanted = 0; break;
    case Qt::Key_End: wanted = count - 1; break;
    case Qt::Key_PageUp: wanted = std::max(index - page, index % columns); break;
    case Qt::Key_PageDown: {
        // The last item of the column: in the last row, or the row above a short last row.
        int lastInColumn = (count - 1) / columns * columns + index % columns;
        if (lastInColumn >= count) lastInColumn -= columns;
        wanted = std::min(index + page, lastInColumn);
        break;
    }
    default: return -1;
    }
    return wanted < 0 || wanted >= count ? index : wanted;
}

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) {
    if (InputWatch* watch = inputWatch()) {
        watch->followers.removeAll(nullptr);
        watch->followers.append(this);
    }
}

void KeyboardFocus::watchInput() { inputWatch(); }

bool KeyboardFocus::lastInputWasKeyboard() {
    const InputWatch* watch = inputWatch();
    return !watch || watch->keyboard;
}

Qt::FocusReason KeyboardFocus::appFocusReason() {
    return lastInputWasKeyboard() ? Qt::TabFocusReason : Qt::OtherFocusReason;
}

void KeyboardFocus::placeInListOrder(QQuickItem* delegate, QQuickItem* footer) {
    if (!delegate || !delegate->parentItem()) return;
    const QVariant own = delegate->property("index");
    if (!own.isValid()) return;
    const int index = own.toInt();
    QQuickItem* before = nullptr;  // the made delegate of the nearest lower index
    QQuickItem* after = nullptr;   // ... and of the nearest higher one
    QQuickItem* last = delegate;   // the made delegate of the highest index
    for (QQuickItem* sibling : delegate->parentItem()->childItems()) {
        const QVariant other = sibling == delegate || sibling == footer
                                   ? QVariant()
                                   : sibling->property("index");
        if (!other.isValid()) continue;
        const int at = other.toInt();
        if (at < index && (!before || at > before->property("index").toInt())) before = sibling;
        if (at > index && (!after || at < after->property("index").toInt())) after = sibling;
        if (at > last->property("index").toInt()) last = sibling;
    }
    if (before) {
        delegate->stackAfter(before);
    } else if (after) {
        delegate->stackBefore(after);
    }
    if (footer && footer->parentItem() == delegate->parentItem()) footer->stackAfter(last);
}

void KeyboardFocus::give(QQuickItem* item) {
    if (item) item->forceActiveFocus(appFocusReason());
}

}  // namespace tk

