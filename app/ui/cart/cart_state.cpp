// SPDX-License-Identifier: MIT
#include "ui/cart/cart_state.h"

#include <algorithm>
#include <limits>

namespace tk {
// Compares before adding, because overflowing a signed integer is undefined behaviour. With step
// +1 the only quantity held at the limit is kMax itself.
std::int64_t steppedQty(std::int64_t qty, int step) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (step > 0 && qty > kMax - step) return kMax;
    if (step < 0 && qty < kMin - step) return kMin;
    return qty + step;
}

CartState::CartState(QObject* parent) : ScopedState(parent), _lines(this), _summary(SummaryDelivery::AtCheckout, this) {
    _refresh();
}

void CartState::_refresh() {
    // Read before sync() changes the rows that empty() counts, or the comparison at the end could
    // never see a change.
    const bool wasEmpty = empty();
    Totals totals;
    if (_store && _shop) {
        _lines.sync(_store->cartLines(_shop->shop()));
        totals = _store->totals(_shop->shop());
    } else {
        // Without both a store and a shop the page gets no rows and default totals.
        _lines.sync({});
    }
    _summary.show(totals);
    if (wasEmpty != empty()) emit emptyChanged();
}

void CartState::increase(const QString& slug) {
    _step(slug, +1);
}

void CartState::decrease(const QString& slug) {
    _step(slug, -1);
}

// Works from the quantity in the shown rows, so a slug without a row does nothing.
void CartState::_step(const QString& slug, int step) {
    if (!_store) return;
    const std::string key = slug.toStdString();
    const auto& held = _lines.lines();
    const auto line = std::find_if(held.begin(), held.end(),
                                   [&](const CartLine& candidate) { return candidate.slug == key; });
    if (line == held.end()) return;
    // The store carries on with the write by itself; the page does not wait for it.
    _store->setQty(key, steppedQty(line->qty, step));
}

// Writes 0, the quantity decrease() reaches from 1, but needs no row for the slug.
void CartState::remove(const QString& slug) {
    if (_store) _store->setQty(slug.toStdString(), 0);
}

}  // namespace tk
