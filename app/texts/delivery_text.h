// SPDX-License-Identifier: MIT
#pragma once
// A delivery option as assistive tools read its radio button.
#include <QString>

#include "core/catalog.h"

namespace tk {

// "Express 🚀, 1–2 days, €9.90": its title as shown, the delivery time when there is one,
// then "Free" or the cost (deliveryPriceText).
QString shipOptionSpokenName(const ShipOption& option);

}  // namespace tk
