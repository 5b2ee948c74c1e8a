// SPDX-License-Identifier: MIT
#include "ui/shell/scoped_state.h"

#include <QQmlEngine>

#include "ui/shell/shop_scope.h"

namespace tk {

// Keeps a derived state supplied with the store and the shop, set directly or taken from ShopScope
// on completion. Both setters ignore an unchanged pointer, then store it, run the hook and emit.
ScopedState::ScopedState(QObject* parent) : QObject(parent) {}

void ScopedState::setStore(ShopStore* store) {
    if (_store == store) return;
    // Without this, a replaced store would still trigger storeAnnounced().
    disconnect(_storeConnection);
    _store = store;
    if (store)
        _storeConnection =
            connect(store, &ShopStore::changed, this, &ScopedState::storeAnnounced);
    storeSet();
    emit storeChanged();
}

void ScopedState::setShop(ShopView* shop) {
    if (_shop == shop) return;
    _shop = shop;
    shopSet();
    emit shopChanged();
}

void ScopedState::componentComplete() {
    QQmlEngine* engine = qmlEngine(this);
    if (_store || _shop || !engine) return;
    auto* scope =
        engine->singletonInstance<ShopScope*>(qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
    if (!scope) return;
    // ShopScope also emits storeChanged for plain store changes; setStore() then returns early on
    // the same pointer.
    connect(scope, &ShopScope::storeChanged, this, [this, scope] { setStore(scope->store()); });
    connect(scope, &ShopScope::shopChanged, this, [this, scope] { setShop(scope->shop()); });
    setStore(scope->store());
    setShop(scope->shop());
}

}  // namespace tk
