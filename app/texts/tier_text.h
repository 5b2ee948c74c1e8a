// SPDX-License-Identifier: MIT
#pragma once
// The loyalty texts: the member card's lines, the progress sentence and the tier ladder's
// rows, each beside the text assistive tools read for it.
#include <cstdint>
#include <string_view>

#include <QString>

#include "core/catalog.h"

namespace tk {

// The points still missing to `next`; a difference beyond the int64 range stops at its end.
std::int64_t remainingPoints(std::int64_t points, const Tier& next);

// The name line of the card: the name upper-cased, "UNNAMED TOVO" for an empty name only.
QString memberNameText(std::string_view name);
// "120 pts".
QString pointsText(std::int64_t points);
// The progress paragraph as styled text: the missing points and the next tier's name in
// bold, or the fixed top-tier sentence without a next tier. Catalogue texts are escaped.
QString progressMarkup(std::int64_t points, const Tier* next);
// The same sentence as plain text, as assistive tools read it.
QString progressPlainText(std::int64_t points, const Tier* next);
inline constexpr std::string_view kTopTierText =
    "You reached Gold \u2014 the top of the Tovo Club. Enjoy the view. \U0001F3C6";

// The tier ladder's texts.
QString tierRowName(const Tier& tier, bool current);  // the name, then " · you" when current
QString tierThresholdText(std::int64_t min);          // "From the first order" or "500+ points"
QString tierDiscountText(std::int64_t discount);      // "Welcome tier" or "−5% on every order"
// The member card as one group's description: "1234 5678 9012, BRONZE, ANN, 120 pts".
QString memberCardDescription(const QString& prettyCard, const QString& tierName,
                              const QString& memberName, const QString& pointsText);
// A rung of the tier ladder: "500+ points, −5% on every order".
QString tierRowDescription(const Tier& tier);

}  // namespace tk
