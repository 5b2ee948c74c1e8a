// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools read for the shared controls: a stepper and its buttons, a cart line's
// remove button, a summary row, a bottom-bar destination with the Cart's count and a text
// field. Every text here is made of the shown texts themselves.
#include <cstdint>

#include <QString>

namespace tk {

// The stepper of `productName`: "Quantity of X", "Decrease quantity of X", "Increase quantity
// of X"; and a cart line's "Remove X".
QString quantityName(const QString& productName);
QString decreaseName(const QString& productName);
QString increaseName(const QString& productName);
QString removeName(const QString& productName);
// Heard once a line is gone: "Brass Tongs removed from the cart".
QString removedNote(const QString& productName);

// The Cart destination's badge as words: "3 items", "1 item"; empty for an empty cart.
QString cartBadgeDescription(std::int64_t count);

// A line of a totals summary as one focusable text: "Total, €141.55".
QString summaryRowSpokenName(const QString& label, const QString& value);

// What a stepper's buttons say after each press: "Quantity 2".
QString quantityDescription(const QString& qtyText);
// The same on a cart line, with the line's new total: "Quantity 3, line total €447.00".
QString lineQuantityDescription(const QString& qtyText, const QString& lineTotalText);

// The description of one item of a choice (a category chip): "Selected" on the chosen one,
// then what more it tells.
QString selectionDescription(bool selected, const QString& more);
// A bottom-bar destination's description: its badge in words ("3 items"), after "Cart tab,
// selected" on the chosen one ("Cart tab, selected, 3 items"). Choosing a destination leaves
// the focus on it, and a screen reader then speaks only the new description: the chosen tab
// is heard by its name as well.
QString destinationDescription(const QString& title, bool selected, const QString& badge);

// `text` as a screen reader should say it: without the symbols that only decorate it on screen
// (emoji, arrows, check marks, with their joiners and variation selectors), spaces closed up.
// Signs that carry meaning (the minus of a discount, ×, ·) stay.
QString withoutDecoration(const QString& text);

// A text field's description: the error while it shows ("Required"), then, while the field is
// empty, that it is and its hint ("empty, hint: Tampere").
QString textFieldDescription(const QString& typed, const QString& hint, const QString& error);

}  // namespace tk
