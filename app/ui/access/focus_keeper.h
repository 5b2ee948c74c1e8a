// SPDX-License-Identifier: MIT
#pragma once
// Keeps the keyboard focus on a control that is shown. After any change of what the window
// shows (a tab switch, a page pushed or popped, a panel that replaces a form, a removed row, a
// reset) the focused item may be hidden, gone, or a page that cannot be used from the keyboard;
// a screen reader would then read a page that is not on screen. Once per frame this checks the
// focused item and, when it is not a shown control, moves the focus to the home of what shows
// now: the last shown item, in tree order, whose `focusHome` property is true (a page pushed
// later lies after the frame under it), else the first control of the tab chain. A control that
// is disabled while it has the focus (a stepper's minus at the lowest quantity) passes it to
// the next control of the tab chain beside it, in the same parent, rather than home. Focus
// that reaches a control after a key shows as keyboard focus, however it came there.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>  // complete for the property's meta type

class QQuickItem;

namespace tk {

class FocusKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using QObject::QObject;

    QQuickWindow* window() const { return _window; }
    void setWindow(QQuickWindow* window);

    // Whether `item` is a control the customer can reach and see: shown (it and every
    // ancestor visible) and an enabled stop of the tab chain.
    static bool isShownControl(const QQuickItem* item);
    // Where the focus goes when it is not on a shown control, or null.
    static QQuickItem* focusHome(QQuickWindow* window);

public slots:
    // Moves the focus home when it is not on a shown control; the check every frame runs.
    void check();

signals:
    void windowChanged();

private:
    void _focusChanged();

    QPointer<QQuickWindow> _window;
    // The last shown control that had the focus.
    QPointer<QQuickItem> _lastControl;
};

}  // namespace tk
