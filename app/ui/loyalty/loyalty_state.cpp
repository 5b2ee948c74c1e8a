// SPDX-License-Identifier: MIT
#include "ui/loyalty/loyalty_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ui/loyalty/code128.h"

namespace tk {

LoyaltyState::CardTier cardTier(std::string_view tierId) {
    // The match is exact and case-sensitive: "Gold" would look bronze.
    if (tierId == "silver") return LoyaltyState::Silver;
    if (tierId == "gold") return LoyaltyState::Gold;
    return LoyaltyState::Bronze;
}

double tierProgress(std::int64_t points, const Tier& current, const Tier* next) {
    if (!next) return 1.0;
    // Differences taken in double precision, so extreme thresholds cannot overflow; a zero
    // divisor gives an infinity (or NaN for 0/0), never a trap.
    const double done = double(points) - double(current.min);
    const double span = double(next->min) - double(current.min);
    // With 620 points between thresholds 500 and 1000 this is 120 / 500 = 0.24.
    const double quotient = done / span;
    // std::clamp would pass a NaN through, so 0/0, points exactly on two equal thresholds, is
    // settled here.
    if (std::isnan(quotient)) return 0.0;
    return std::clamp(quotient, 0.0, 1.0);
}

LoyaltyState::LoyaltyState(QObject* parent) : ScopedState(parent), _tiers(new TierListModel(this)) {}

double LoyaltyState::barcodePadding(double panelWidth, int modules) {
    // A panel 363 wide with 101 modules gives 363 * 10 / 121 = 30 on each side; narrow panels fall
    // back to 12.
    return quietZoneWidth(panelWidth, modules, 12.0);
}

void LoyaltyState::_recompute() {
    // The card's own texts need only the store, so they appear even while no shop is set.
    if (_store) {
        const Profile& profile = _store->profile();
        _cardNumber = QString::fromStdString(profile.card);
        _prettyCard = QString::fromStdString(profile.prettyCard());
        _memberName = memberNameText(profile.name);
        _pointsText = tk::pointsText(_store->lifetimePoints());
    } else {
        _cardNumber = _prettyCard = _memberName = _pointsText = QString();
    }

    // Cleared first, so that nothing of an earlier tier remains when an input is missing or the
    // catalogue has no tiers.
    _tierName = _progressText = _progressSpokenText = QString();
    _cardTier = Bronze;
    _progress = 0.0;
    const Shop* ladderShop = _store && _shop ? &_shop->shop() : nullptr;
    // Catalogues are compared by address, which keeps the rows in place when only the store
    // changes.
    if (ladderShop != _ladderShop) {
        _ladderShop = ladderShop;
        _tiers->setTiers(ladderShop ? ladderShop->tiers : std::vector<Tier>());
    }
    std::optional<std::string> currentId;
    if (_store && _shop && !_shop->shop().tiers.empty()) {
        const Shop& shop = _shop->shop();
        const std::int64_t points = _store->lifetimePoints();
        const Tier& current = _store->currentTier(shop);
        const Tier* next = _store->nextTier(shop);
        _tierName = QString::fromStdString(current.name).toUpper();
        _cardTier = tk::cardTier(current.id);
        _progress = tierProgress(points, current, next);
        _progressText = progressMarkup(points, next);
        _progressSpokenText = progressPlainText(points, next);
        currentId = current.id;
    }
    // This has to follow setTiers, which clears the mark. Without a tier the id is empty and no
    // row stays marked.
    _tiers->setCurrentId(currentId);
    // Sent once at the end, so that a reader of any property sees the whole new state.
    emit changed();
}

}  // namespace tk
