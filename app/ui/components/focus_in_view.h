// SPDX-License-Identifier: MIT
#pragma once
// Keeps the control with the keyboard focus in view on a scrolling page: whenever the focus
// moves to an item inside `flickable`'s content, the page scrolls just enough to show it whole
// (its top, when it is taller than the view), once its layout has had its pass. A page that
// was scrolled in between (the customer's wheel right after a tab gave its focus to a card)
// stays where it was scrolled to.
#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>  // complete for the property's meta type

namespace tk {

class FocusInView : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // A Flickable, ListView or GridView.
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    using QObject::QObject;

    QQuickItem* flickable() const { return _flickable; }
    void setFlickable(QQuickItem* flickable);

public slots:
    // Scrolls the focused item into view, when it lies in the flickable's content.
    void showFocused();

signals:
    void flickableChanged();

private:
    void _watch(QQuickWindow* window);
    void _focusMoved();
    double _contentY() const;

    QPointer<QQuickItem> _flickable;
    QMetaObject::Connection _focusWatch;
    // Where the page was scrolled to when the focus last moved.
    double _contentYAtFocusMove = 0;
};

}  // namespace tk
