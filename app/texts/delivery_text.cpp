// SPDX-License-Identifier: MIT
#include "texts/delivery_text.h"

#include <QStringList>

#include "texts/control_text.h"
#include "texts/money_text.h"

namespace tk {

// Joins label, delivery time and price with commas; an empty time is left out whole, and only the
// label is cleaned of decoration.
QString shipOptionSpokenName(const ShipOption& option) {
    QStringList parts{withoutDecoration(QString::fromStdString(option.label))};
    if (!option.eta.empty()) parts.append(QString::fromStdString(option.eta));
    parts.append(deliveryPriceText(option.cost));
    return parts.join(QStringLiteral(", "));
}

}  // namespace tk
