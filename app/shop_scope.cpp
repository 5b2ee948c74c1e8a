/*
 * Setting the same pointer again emits nothing; storeChanged fires both when the store is replaced
 * and when the current store changes.
 */
#include "shop_scope.h"

namespace tk {

void ShopScope::setStore(ShopStore* store) {
    if (_store == store) return;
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

}  // namespace tk
