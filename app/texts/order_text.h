// SPDX-License-Identifier: MIT
#pragma once
// An order of the history: the texts its card shows and the same as assistive tools read it.
#include <QDateTime>
#include <QString>

#include "core/stored_records.h"

namespace tk {

// "5 Mar 2025": the day without a leading zero, the month's short English name, the year.
QString orderDateText(const QDateTime& when);
// "🔥 Apron × 2 — €8.50": the line's amount is its price times its quantity.
QString orderLineText(const CartLine& line);
// "5 Mar 2025 · Express · 3 items"; the word stays "items" for every count.
QString orderMetaText(const Order& order);
// "+43 points", followed by " · loyalty discount −€2.00" only when the discount is above 0.
QString orderPointsText(const Order& order);

// What the card of a stored order that does not read shows, in place of its number.
QString unreadableOrderText();

// The card as one list item: "TK-ABC123, €25.00" and, as its description, the meta line,
// every order line and the points line, in the order shown.
QString orderSpokenName(const Order& order);
QString orderSpokenDescription(const Order& order);

}  // namespace tk
