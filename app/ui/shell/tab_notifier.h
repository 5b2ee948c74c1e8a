// SPDX-License-Identifier: MIT
#pragma once
// The tab selector: the index of the tab the main frame shows (0 Shop, 1 Cart, 2 Account,
// 3 Loyalty) and the tabs themselves, with the shown one marked. Any screen switches tabs by
// setting the index; setting the index it already holds notifies nobody.
#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "ui/shell/tab_list_model.h"

namespace tk {

class TabNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // The tabs in order, for the bottom bar and the side menu.
    Q_PROPERTY(tk::TabListModel* tabs READ tabs CONSTANT)

public:
    enum Tab { Shop = 0, Cart = 1, Account = 2, Loyalty = 3 };
    Q_ENUM(Tab)

    using QObject::QObject;

    int index() const { return _index; }
    void setIndex(int index);
    TabListModel* tabs() { return &_tabs; }

signals:
    void indexChanged();

private:
    int _index = Shop;
    TabListModel _tabs{this};
};

}  // namespace tk
