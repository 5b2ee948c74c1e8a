// SPDX-License-Identifier: MIT
#include "texts/money_text.h"

#include <cmath>

namespace tk {
namespace {

// Turns amounts into display texts; discountValueText and deliveryPriceText go through moneyText,
// which catches infinities and NaN before money() formats the rest.
const QString kMinus = QStringLiteral("\u2212");

}  // namespace

QString moneyText(double amount) {
    if (!std::isfinite(amount)) return QStringLiteral("Too large to show");
    return QString::fromStdString(money(amount));
}

QString discountLabel(const Tier& tier) {
    return QStringLiteral("Loyalty discount (") + QString::fromStdString(tier.name) + " " + kMinus +
           QString::number(tier.discount) + "%)";
}

QString discountValueText(double discount) {
    // Tested here as well, or the fallback sentence would follow a minus sign.
    if (!std::isfinite(discount)) return moneyText(discount);
    return kMinus + moneyText(discount);
}

QString tooLargeToPlaceText() {
    return QStringLiteral(
        "The total is too large to place this order. Remove something from the cart and try "
        "again.");
}

QString deliveryPriceText(double cost) {
    // Negative zero equals 0.0 too and gives "Free".
    return cost == 0.0 ? QStringLiteral("Free") : moneyText(cost);
}

}  // namespace tk
