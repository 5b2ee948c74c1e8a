// SPDX-License-Identifier: MIT
#pragma once
// The keyboard's side of moving the focus. When the app moves the focus itself (a page that
// opens on its first control, a step that replaces a form, a panel that appears), the control
// shows its focus ring exactly when the customer's last input was a key: after a click, the
// ring would mark a control the customer did not choose. And the moves of the arrow keys, Home,
// End, PageUp and PageDown among the items of a grid or a list.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>  // complete for the invokables' meta types

namespace tk {

// Where a key moves the current item of a grid of `count` items in `columns` columns (a list
// is one column), `rowsPerPage` rows a page: Left and Right by one item within the row (in a
// list, as Up and Down), Up and Down by one row,
// Home and End to the first and last item, PageUp and PageDown by a page of rows; never past
// either end, so a move at an edge gives `index` itself. -1 for any other key.
int steppedIndex(int index, int count, int columns, int rowsPerPage, int key);

class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Whether the last input was a key: an item that draws its own focus ring shows it while it
    // has the active focus and this holds (controls have `visualFocus` for this).
    Q_PROPERTY(bool keyboardInput READ lastInputWasKeyboard NOTIFY keyboardInputChanged)

public:
    explicit KeyboardFocus(QObject* parent = nullptr);

    // Starts following the application's key and pointer input; once per process.
    static void watchInput();
    // Whether the last key or pointer press was a key (also before any input).
    static bool lastInputWasKeyboard();
    // The reason the app gives when it moves the focus itself: keyboard focus after a key.
    static Qt::FocusReason appFocusReason();

    // Gives `item` the active focus, as the app moves it after the last input.
    Q_INVOKABLE static void give(QQuickItem* item);
    // Puts `delegate`, a list view's delegate just made, in its place in the tab chain (and the
    // drawing order, which the same order of children decides): after the made delegate of the
    // nearest lower `index`, else before that of the nearest higher one, and `footer`, when
    // given, after every delegate. A list view adds each delegate it makes after its other
    // children, so a card made again when it scrolls back into view would otherwise come last
    // and Shift+Tab would jump over the cards between.
    Q_INVOKABLE static void placeInListOrder(QQuickItem* delegate, QQuickItem* footer);
    Q_INVOKABLE static int step(int index, int count, int columns, int rowsPerPage, int key) {
        return steppedIndex(index, count, columns, rowsPerPage, key);
    }

signals:
    void keyboardInputChanged();
};

}  // namespace tk
