// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools read where one accessible name or description brings together several
// values that the screen shows side by side: a product tile, a cart line, a stepper and its
// buttons, a delivery option, a step pill, an order card, the member card and the Cart
// destination's count. Every text here is made of the shown texts themselves.
#include <cstdint>

#include <QString>

#include "catalog.h"
#include "store.h"

namespace tk {

// "Ember Kettle Grill 47, €129.50, was €149.00, sale": the name, the price, the earlier price
// when there is one and the badge as the catalogue writes it when there is one.
QString productSpokenName(const Product& product);

// The stepper of `productName`: "Quantity of X", "Decrease quantity of X", "Increase quantity
// of X"; and a cart line's "Remove X".
QString quantityName(const QString& productName);
QString decreaseName(const QString& productName);
QString increaseName(const QString& productName);
QString removeName(const QString& productName);

// A cart line as one group: "Ember Kettle Grill 47, €25.00, €12.50 each, quantity 2".
QString cartLineSpokenName(const CartLine& line);

// A delivery option's radio button: "Express 🚀, 1–2 days, €9.90" (its title as shown, the
// delivery time when there is one, then "Free" or the cost).
QString shipOptionSpokenName(const ShipOption& option);

// Step pill `number` of three while step `current` shows: "Step 2 of 3, Delivery, current";
// earlier steps end in ", done", later ones after the label.
QString stepPillSpokenName(int number, const QString& label, int current);

// An order card of the history as one list item: "TK-ABC123, €25.00" and, as its
// description, the meta line, every order line and the points line, in the order shown.
QString orderSpokenName(const Order& order);
QString orderSpokenDescription(const Order& order);

// The member card as one group's description: "1234 5678 9012, BRONZE, ANN, 120 pts".
QString memberCardDescription(const QString& prettyCard, const QString& tierName,
                              const QString& memberName, const QString& pointsText);

// A rung of the tier ladder: "500+ points, −5% on every order".
QString tierRowDescription(const Tier& tier);

// The Cart destination's description: "Items in the cart: 3"; empty for an empty cart.
QString cartBadgeDescription(std::int64_t count);

// A line of a totals summary as one focusable text: "Total, €141.55".
QString summaryRowSpokenName(const QString& label, const QString& value);

// What a stepper's buttons say after each press: "Quantity 2".
QString quantityDescription(const QString& qtyText);

// The description of one item of a choice (a bottom-bar destination, a category chip):
// "Selected" on the chosen one, then what more it tells (the Cart destination's count:
// "Selected, Items in the cart: 3").
QString selectionDescription(bool selected, const QString& more);

// A text field's description: the error while it shows ("Required"), then, while the field is
// empty, that it is and its hint ("empty, hint: Tampere").
QString textFieldDescription(const QString& typed, const QString& hint, const QString& error);

}  // namespace tk
