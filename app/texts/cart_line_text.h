// SPDX-License-Identifier: MIT
#pragma once
// A cart line's texts: what its row shows and the same as assistive tools read it.
#include <QString>

#include "core/stored_records.h"

namespace tk {

// "€12.50 each".
QString unitPriceText(double price);
// Quantity times unit price, as money.
QString lineTotalText(const CartLine& line);
// The line as one group: "Ember Kettle Grill 47, €25.00, €12.50 each, quantity 2".
QString cartLineSpokenName(const CartLine& line);

}  // namespace tk
