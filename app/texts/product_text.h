// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools read for a product tile, made of the texts the tile shows.
#include <QString>

#include "core/catalog.h"

namespace tk {

// "Ember Kettle Grill 47, €129.50, was €149.00, sale": the name, the price, the earlier price
// when there is one and the badge as the catalogue writes it when there is one.
QString productSpokenName(const Product& product);

}  // namespace tk
