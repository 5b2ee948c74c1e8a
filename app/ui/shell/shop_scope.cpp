// SPDX-License-Identifier: MIT
#include "ui/shell/shop_scope.h"

#include "texts/control_text.h"

namespace tk {

void ShopScope::setStore(ShopStore* store) {
    if (_store == store) return;
    // Drops the link to the previous store, which would otherwise keep triggering storeChanged
    // here after being replaced.
    disconnect(_storeConnection);
    _store = store;
    if (store)
        _storeConnection = connect(store, &ShopStore::changed, this, &ShopScope::storeChanged);
    emit storeChanged();
}

void ShopScope::setShop(ShopView* shop) {
    if (_shop == shop) return;
    _shop = shop;
    emit shopChanged();
}

// Without a store the count is taken as 0, so this gives "0" while cartBadgeVisible keeps the
// badge hidden.
QString ShopScope::cartBadgeText() const {
    return QString::number(_store ? _store->cartCount() : 0);
}

QString ShopScope::cartBadgeDescription() const {
    return tk::cartBadgeDescription(_store ? _store->cartCount() : 0);
}

bool ShopScope::cartBadgeVisible() const {
    return _store && _store->cartCount() > 0;
}

}  // namespace tk
