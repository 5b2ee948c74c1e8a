// SPDX-License-Identifier: MIT
#include "core/store.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QPointer>

#include "json/json_text.h"
#include "json/name_index.h"

namespace tk {
namespace {

constexpr std::string_view kCartKey = "tk-cart";
constexpr std::string_view kOrdersKey = "tk-orders";
constexpr std::string_view kProfileKey = "tk-profile";

using Cart = std::vector<std::pair<std::string, std::int64_t>>;

// The text stored under `key`, or none, as a view valid until the preference store next
// changes (the stored history can be tens of megabytes). A stored value that is not text reads
// as "", which is not JSON, so that _decode treats it like any other unreadable value.
std::optional<std::string_view> _storedText(const platform::PrefsStore& prefs,
                                            std::string_view key) {
    try {
        return prefs.viewString(key);
    } catch (const std::exception&) {
        return std::string_view();
    }
}

// The stored text converted (`convert` parses it), or `fallback` when there is no text or it
// does not parse or convert. Failures are dropped: the bad text stays stored until the key is
// written again.
template <class T, class Convert>
T _decode(std::optional<std::string_view> text, T fallback, Convert convert) {
    if (!text) return fallback;
    try {
        return convert(*text);
    } catch (const std::exception&) {
        return fallback;
    }
}

// A conversion of parsed JSON as one of the text that _decode takes.
template <class Convert>
auto _parsed(Convert convert) {
    return [convert](std::string_view text) { return convert(parseJsonText(text)); };
}

Cart _cartFromJson(const Json& value) {
    requireObject(value, "cart");
    Cart cart;
    for (const auto& [slug, qty] : value.items()) {
        cart.emplace_back(slug, truncateToInt(qty, slug));
    }
    return cart;
}

Json _cartToJson(const Cart& cart) {
    Json object = Json::object();
    // The cart's slugs differ from each other, so they are appended to the members directly:
    // the object type's own insertion scans every member for the name, which made writing a
    // large cart take time in the square of its size.
    auto& members = static_cast<NameIndex::Members&>(object.get_ref<Json::object_t&>());
    members.reserve(cart.size());
    for (const auto& [slug, qty] : cart) members.emplace_back(slug, qty);
    return object;
}

using Change = platform::PrefsStore::Change;

// Removes the cart and the orders, and stores `profile` (or removes it too when none).
std::vector<Change> _resetChanges(std::optional<std::string> profile) {
    std::vector<Change> changes;
    changes.emplace_back(std::string(kCartKey), std::nullopt);
    changes.emplace_back(std::string(kOrdersKey), std::nullopt);
    changes.emplace_back(std::string(kProfileKey), std::move(profile));
    return changes;
}

// Stores the orders and the cart together.
std::vector<Change> _ordersAndCart(const OrderHistory& orders, const Cart& cart) {
    std::vector<Change> changes;
    changes.emplace_back(std::string(kOrdersKey), orders.text());
    changes.emplace_back(std::string(kCartKey), compactJson(_cartToJson(cart)));
    return changes;
}

Cart::iterator _entry(Cart& cart, const std::string& slug) {
    return std::find_if(cart.begin(), cart.end(),
                        [&](const auto& entry) { return entry.first == slug; });
}

// Nearest integer, halves away from zero; saturates outside the int64 range, NaN gives 0.
std::int64_t _roundToPoints(double amount) {
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(amount)) return 0;
    const double rounded = std::round(amount);
    if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

// Every amount of an order follows from these: a line total that is not finite leaves the
// subtotal not finite either.
bool placeable(const Totals& totals) {
    return std::isfinite(totals.subtotal) && std::isfinite(totals.discount) &&
           std::isfinite(totals.shipping) && std::isfinite(totals.total);
}

ShopStore::ShopStore(PrefsOpener opener, QObject* parent)
    : QObject(parent), _opener(std::move(opener)), _rng(std::random_device{}()) {}

QCoro::Task<std::shared_ptr<platform::PrefsStore>> ShopStore::_openPrefs() {
    // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
    if (_prefs) co_return std::shared_ptr<platform::PrefsStore>(_prefs);
    const QPointer<ShopStore> self(this);
    auto prefs = co_await _opener();
    if (self && !_prefs) _prefs = prefs;
    co_return prefs;
}

QCoro::Task<> ShopStore::_save(std::string key, Json value) {
    const auto prefs = co_await _openPrefs();
    co_await prefs->setString(std::move(key), compactJson(value));
}

Profile ShopStore::_newProfile() {
    std::uniform_int_distribution<int> digit(0, 9);
    Profile profile;
    profile.card.reserve(12);
    for (int i = 0; i < 12; ++i) profile.card += static_cast<char>('0' + digit(_rng));
    profile.created = formatTimestamp(nowMicros());
    return profile;
}

QCoro::Task<> ShopStore::load() {
    const QPointer<ShopStore> self(this);
    const auto prefs = co_await _openPrefs();
    if (!self) co_return;
    _cart = _decode(_storedText(*prefs, kCartKey), Cart{}, _parsed(_cartFromJson));
    _orders = std::make_shared<const OrderHistory>(
        _decode(_storedText(*prefs, kOrdersKey), OrderHistory{}, OrderHistory::fromText));

    const auto profileText = _storedText(*prefs, kProfileKey);
    if (profileText) {
        _profile = _decode(profileText, _newProfile(), _parsed(Profile::fromJson));
    } else {
        _profile = _newProfile();
        co_await _save(std::string(kProfileKey), _profile->toJson());
        if (!self) co_return;
    }
    emit changed();
}

QCoro::Task<> ShopStore::saveProfile(std::string name, std::string email) {
    if (!_profile) _profile = _newProfile();
    _profile->name = std::move(name);
    _profile->email = std::move(email);
    emit changed();
    co_await _save(std::string(kProfileKey), _profile->toJson());
}

QCoro::Task<> ShopStore::reset() {
    const QPointer<ShopStore> self(this);
    const auto prefs = co_await _openPrefs();
    if (!self) co_return;
    co_await prefs->apply(_resetChanges(std::nullopt));
    if (!self) co_return;
    _cart.clear();
    _orders = std::make_shared<const OrderHistory>();
    _profile = _newProfile();
    // A cart or order change made while the keys were being removed wrote its key back; the
    // write of the new profile removes them again, so the file ends as memory does.
    co_await prefs->apply(_resetChanges(compactJson(_profile->toJson())));
    if (!self) co_return;
    emit changed();
}

std::vector<CartLine> ShopStore::cartLines(const Shop& shop) const {
    std::vector<CartLine> lines;
    lines.reserve(_cart.size());
    for (const auto& [slug, qty] : _cart) {
        const Product* product = shop.bySlug(slug);
        if (product == nullptr) continue;
        lines.push_back({product->slug, product->name, product->emoji, product->price, qty});
    }
    return lines;
}

std::int64_t ShopStore::cartCount() const {
    std::int64_t count = 0;
    for (const auto& entry : _cart) count = saturatingAdd(count, entry.second);
    return count;
}

double ShopStore::cartSubtotal(const Shop& shop) const {
    double subtotal = 0.0;
    for (const CartLine& line : cartLines(shop)) {
        subtotal += line.price * static_cast<double>(line.qty);
    }
    return subtotal;
}

Totals ShopStore::totals(const Shop& shop, double shipping) const {
    Totals totals;
    totals.subtotal = cartSubtotal(shop);
    totals.tier = currentTier(shop);
    totals.discount = static_cast<double>(totals.tier.discount) / 100.0 * totals.subtotal;
    totals.shipping = shipping;
    totals.total = totals.subtotal - totals.discount + totals.shipping;
    return totals;
}

std::int64_t ShopStore::lifetimePoints() const {
    return _orders->points();
}

const Tier& ShopStore::currentTier(const Shop& shop) const {
    return shop.tierFor(lifetimePoints());
}

const Tier* ShopStore::nextTier(const Shop& shop) const {
    return shop.nextTierFor(lifetimePoints());
}

std::vector<Order> ShopStore::orders() const {
    return _orders->readable();
}

std::shared_ptr<const OrderHistory> ShopStore::orderHistory() const {
    return _orders;
}

const Profile& ShopStore::profile() {
    if (!_profile) _profile = _newProfile();
    return *_profile;
}

QCoro::Task<> ShopStore::addToCart(std::string slug, std::int64_t qty) {
    const auto entry = _entry(_cart, slug);
    if (entry != _cart.end()) {
        entry->second = saturatingAdd(entry->second, qty);
    } else {
        _cart.emplace_back(std::move(slug), qty);
    }
    emit changed();
    co_await _save(std::string(kCartKey), _cartToJson(_cart));
}

QCoro::Task<> ShopStore::setQty(std::string slug, std::int64_t qty) {
    const auto entry = _entry(_cart, slug);
    if (qty <= 0) {
        if (entry != _cart.end()) _cart.erase(entry);
    } else if (entry != _cart.end()) {
        entry->second = qty;
    } else {
        _cart.emplace_back(std::move(slug), qty);
    }
    emit changed();
    co_await _save(std::string(kCartKey), _cartToJson(_cart));
}

QCoro::Task<> ShopStore::clearCart() {
    _cart.clear();
    emit changed();
    co_await _save(std::string(kCartKey), _cartToJson(_cart));
}

QCoro::Task<std::optional<PlacedOrder>> ShopStore::placeOrder(
    const Shop& shop, std::vector<std::pair<std::string, std::string>> address,
    std::string shippingLabel, double shippingCost) {
    // `shop` is only read before the first suspension.
    std::vector<CartLine> lines = cartLines(shop);
    if (lines.empty()) co_return std::nullopt;
    const Totals sums = totals(shop, shippingCost);
    if (!placeable(sums)) co_return std::nullopt;

    Order order;
    order.id = orderIdFor(nowMicros());
    order.date = formatTimestamp(nowMicros());
    order.lines = std::move(lines);
    order.subtotal = sums.subtotal;
    order.discountPct = sums.tier.discount;
    order.discount = sums.discount;
    order.shipping = shippingCost;
    order.shippingLabel = std::move(shippingLabel);
    order.total = sums.total;
    order.address = std::move(address);
    order.pointsEarned = _roundToPoints(sums.total);

    const QPointer<ShopStore> self(this);
    const auto prefs = co_await _openPrefs();
    if (!self) co_return std::nullopt;  // gone before anything was stored
    _orders = std::make_shared<const OrderHistory>(_orders->withNewest(order));
    _cart.clear();
    // The new order and the emptied cart reach the file in one write: the file never holds
    // the order together with the cart it emptied, nor the emptied cart without the order.
    const bool stored = co_await prefs->apply(_ordersAndCart(*_orders, _cart));
    if (self) emit changed();
    co_return PlacedOrder{std::move(order), stored};
}

}  // namespace tk
