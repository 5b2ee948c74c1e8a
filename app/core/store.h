// SPDX-License-Identifier: MIT
#pragma once
// ShopStore: the app's one piece of mutable state (cart, orders, profile), kept in the
// preference store. Every change is announced with `changed()`; see each operation for
// whether the announcement comes before or after its write. An operation still waiting when
// the store is destroyed never touches it again; what it already handed to the preference
// store is written all the same.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QCoro/QCoroTask>

#include "core/catalog.h"
#include "core/order_history.h"
#include "core/stored_records.h"
#include "platform/prefs_opener.h"

namespace tk {

struct Totals {
    double subtotal = 0.0;
    double discount = 0.0;
    double shipping = 0.0;
    double total = 0.0;
    Tier tier;
};

// Whether every amount of `totals` is finite, as an order needs them to be: a sum beyond the
// double range has no amount that JSON can hold.
bool placeable(const Totals& totals);

// An order as placed, and whether this device kept it: false when the preferences file could
// not be written. The order then stays in memory, and every later write of the store, and the
// last one before the app ends, tries again to store it.
struct PlacedOrder {
    Order order;
    bool stored = false;
};

class ShopStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 cartCount READ cartCount NOTIFY changed)

public:
    explicit ShopStore(PrefsOpener opener = platform::PrefsStore::instance,
                       QObject* parent = nullptr);

    // Persistence.
    QCoro::Task<> load();
    QCoro::Task<> saveProfile(std::string name, std::string email);
    QCoro::Task<> reset();

    // Reads.
    std::vector<CartLine> cartLines(const Shop& shop) const;
    std::int64_t cartCount() const;
    double cartSubtotal(const Shop& shop) const;
    Totals totals(const Shop& shop, double shipping = 0.0) const;
    std::int64_t lifetimePoints() const;
    const Tier& currentTier(const Shop& shop) const;
    const Tier* nextTier(const Shop& shop) const;
    // Every stored order that reads, newest first, each read from its stored text now.
    std::vector<Order> orders() const;
    // The history without a copy, whose orders are read as they are asked for: the store never
    // changes a history it handed out, it makes a new one.
    std::shared_ptr<const OrderHistory> orderHistory() const;
    const Profile& profile();

    // Cart and orders. Quantities that would leave the int64 range stop at its end.
    QCoro::Task<> addToCart(std::string slug, std::int64_t qty = 1);
    QCoro::Task<> setQty(std::string slug, std::int64_t qty);
    QCoro::Task<> clearCart();
    // `shop` is read only before the first suspension; none when no cart line is in `shop`,
    // when an amount of the order is not finite (a sum beyond the double range, which JSON
    // cannot hold), or when the store was destroyed before the order could be stored; nothing
    // changes then. The order and the emptied cart are stored in one write, then the change
    // is announced.
    QCoro::Task<std::optional<PlacedOrder>> placeOrder(
        const Shop& shop, std::vector<std::pair<std::string, std::string>> address,
        std::string shippingLabel, double shippingCost);

signals:
    void changed();

private:
    QCoro::Task<std::shared_ptr<platform::PrefsStore>> _openPrefs();
    QCoro::Task<> _save(std::string key, Json value);
    Profile _newProfile();

    PrefsOpener _opener;
    std::mt19937_64 _rng;
    std::shared_ptr<platform::PrefsStore> _prefs;
    std::vector<std::pair<std::string, std::int64_t>> _cart;  // insertion order
    std::shared_ptr<const OrderHistory> _orders = std::make_shared<const OrderHistory>();
    std::optional<Profile> _profile;
};

}  // namespace tk
