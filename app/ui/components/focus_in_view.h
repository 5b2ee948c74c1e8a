// SPDX-License-Identifier: MIT
#pragma once
// Keeps the control with the keyboard focus in view on a scrolling page: whenever the focus
// moves to an item inside `flickable`'s content, the page scrolls just enough to show it whole
// (its top, when it is taller than the view), once its layout has had its pass.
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

    QPointer<QQuickItem> _flickable;
    QMetaObject::Connection _focusWatch;
};

}  // namespace tk
