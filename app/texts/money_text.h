// SPDX-License-Identifier: MIT
#pragma once
// Money as the screens show it: amounts, the loyalty discount and delivery costs.
#include <QString>

#include "core/catalog.h"

namespace tk {

// "€12.50". An amount that is not finite (a sum beyond the double range) has no money text:
// "Too large to show".
QString moneyText(double amount);
// "Loyalty discount (Gold −5%)", with the minus sign U+2212.
QString discountLabel(const Tier& tier);
// "−€2.00": the discount amount as money after the minus sign U+2212 (none before "Too large
// to show").
QString discountValueText(double discount);
// Why an order whose amounts have no money text cannot be placed.
QString tooLargeToPlaceText();
// "Free" for a cost of exactly 0, else the money text.
QString deliveryPriceText(double cost);

}  // namespace tk
