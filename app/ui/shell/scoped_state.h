// SPDX-License-Identifier: MIT
#pragma once
// ScopedState: the base of every state that reads the app's one store or its loaded
// catalogue. It holds both, follows the store's announcements and, when made in QML, takes
// both from ShopScope by itself (unless the QML sets one of them). A derived state reacts in
// its hooks: after the store was set, after the shop was set, and on each announcement.
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "core/store.h"
#include "ui/shell/shop_view.h"

namespace tk {

class ScopedState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

    Q_PROPERTY(tk::ShopStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(tk::ShopView* shop READ shop WRITE setShop NOTIFY shopChanged)

public:
    ShopStore* store() const { return _store; }
    ShopView* shop() const { return _shop; }
    void setStore(ShopStore* store);
    void setShop(ShopView* shop);

signals:
    void storeChanged();
    void shopChanged();

protected:
    explicit ScopedState(QObject* parent = nullptr);

    // Each runs after the new value is held and before storeChanged or shopChanged.
    virtual void storeSet() {}
    virtual void shopSet() {}
    // A change the store announces.
    virtual void storeAnnounced() {}

    void classBegin() override {}
    void componentComplete() override;

    QPointer<ShopStore> _store;
    QPointer<ShopView> _shop;

private:
    QMetaObject::Connection _storeConnection;
};

}  // namespace tk
