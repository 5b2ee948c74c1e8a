// SPDX-License-Identifier: MIT
#pragma once
// ShopScope: how every page reaches the one ShopStore and the loaded Shop, the pages pushed
// over the main frame included. The root hands both over once the catalogue is loaded; until
// then both are null. Every change the store announces is re-announced as `storeChanged`, so
// any binding that reads `ShopScope.store` is evaluated again.
#include <QtQml/qqml.h>
#include <QObject>
#include <QPointer>

#include "core/store.h"
#include "ui/shell/shop_view.h"

namespace tk {

// Makes ShopStore's properties (cartCount) known to the QML compiler.
struct ShopStoreForeign {
    Q_GADGET
    QML_FOREIGN(tk::ShopStore)
    QML_NAMED_ELEMENT(ShopStore)
    QML_UNCREATABLE("The app has one store, reached through ShopScope")
};

class ShopScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(tk::ShopStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(tk::ShopView* shop READ shop WRITE setShop NOTIFY shopChanged)
    // The Cart destination's count badge: the store's exact 64-bit count, shown only above zero.
    Q_PROPERTY(QString cartBadgeText READ cartBadgeText NOTIFY storeChanged)
    Q_PROPERTY(bool cartBadgeVisible READ cartBadgeVisible NOTIFY storeChanged)
    // The same count as the Cart destination's accessible description.
    Q_PROPERTY(QString cartBadgeDescription READ cartBadgeDescription NOTIFY storeChanged)

public:
    using QObject::QObject;

    ShopStore* store() const { return _store; }
    ShopView* shop() const { return _shop; }
    void setStore(ShopStore* store);
    void setShop(ShopView* shop);
    QString cartBadgeText() const;
    bool cartBadgeVisible() const;
    QString cartBadgeDescription() const;

signals:
    void storeChanged();
    void shopChanged();

private:
    QPointer<ShopStore> _store;
    QPointer<ShopView> _shop;
    QMetaObject::Connection _storeConnection;
};

}  // namespace tk
