// SPDX-License-Identifier: MIT
#pragma once
// The tab selector: the index of the tab the main frame shows (0 Shop, 1 Cart, 2 Account,
// 3 Loyalty). Any screen switches tabs by setting it; setting the index it already holds
// notifies nobody.
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tk {

class TabNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)

public:
    enum Tab { Shop = 0, Cart = 1, Account = 2, Loyalty = 3 };
    Q_ENUM(Tab)

    using QObject::QObject;

    int index() const { return _index; }
    void setIndex(int index);

signals:
    void indexChanged();

private:
    int _index = Shop;
};

}  // namespace tk
