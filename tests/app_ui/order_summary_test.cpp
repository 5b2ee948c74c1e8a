// SPDX-License-Identifier: MIT
// The order summary of the Cart tab and the checkout: its texts for a Totals record, with
// delivery left to the checkout or chosen there, and that it announces a change only when a
// text changes.
#include <gtest/gtest.h>
#include <QSignalSpy>

#include "ui/components/order_summary.h"

namespace tk {
namespace {

// Checks the order summary at two levels against hand-written texts: the free function that turns
// a Totals record into texts, and the OrderSummary object that shows such a record and signals
// changes. Both tests take their records from this helper, which derives the discount amount and
// the total from a subtotal, a whole-number percentage and a delivery cost. With 40, 5 and 4.9 it
// gives a discount of 2 and a total of 42.9. The total here includes delivery, so the cart cases
// show whether the summary takes it out again.
Totals totalsOf(double subtotal, const char* tierName, std::int64_t percent, double shipping) {
    Totals totals;
    totals.subtotal = subtotal;
    totals.tier.name = tierName;
    totals.tier.discount = percent;
    totals.discount = double(percent) / 100.0 * subtotal;
    totals.shipping = shipping;
    totals.total = subtotal - totals.discount + shipping;
    return totals;
}

TEST(OrderSummaryTexts, DiscountLineOnlyAboveZeroPercentAndDeliveryByPage) {
    const struct {
        const char* what;
        SummaryDelivery delivery;
        Totals totals;
        // Filled by position in the rows below: subtotal, whether the discount line shows, its
        // label, its amount, delivery, total.
        OrderSummaryTexts texts;
    } cases[] = {
        {"cart, no discount", SummaryDelivery::AtCheckout, totalsOf(40, "Bronze", 0, 0),
         {"€40.00", false, "", "", "calculated at checkout", "€40.00"}},
        // The cart's total leaves delivery out even when the record holds a cost.
        {"cart, 5 %", SummaryDelivery::AtCheckout, totalsOf(40, "Gold", 5, 4.9),
         {"€40.00", true, "Loyalty discount (Gold \u22125%)", "\u2212€2.00",
          "calculated at checkout", "€38.00"}},
        {"checkout, free delivery", SummaryDelivery::Chosen, totalsOf(40, "Silver", 5, 0),
         {"€40.00", true, "Loyalty discount (Silver \u22125%)", "\u2212€2.00", "Free", "€38.00"}},
        {"checkout, paid delivery", SummaryDelivery::Chosen, totalsOf(40, "Silver", 5, 4.9),
         {"€40.00", true, "Loyalty discount (Silver \u22125%)", "\u2212€2.00", "€4.90",
          "€42.90"}},
        // Only a cost of exactly 0 is free.
        {"checkout, almost free", SummaryDelivery::Chosen, totalsOf(7.5, "Bronze", 0, 0.001),
         {"€7.50", false, "", "", "€0.00", "€7.50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OrderSummaryTexts texts = orderSummaryTexts(c.totals, c.delivery);
        EXPECT_EQ(texts.subtotal, c.texts.subtotal);
        EXPECT_EQ(texts.showsDiscount, c.texts.showsDiscount);
        EXPECT_EQ(texts.discountLabel, c.texts.discountLabel);
        EXPECT_EQ(texts.discount, c.texts.discount);
        EXPECT_EQ(texts.delivery, c.texts.delivery);
        EXPECT_EQ(texts.total, c.texts.total);

        // A new summary for each case, so no text left from the case before can satisfy these
        // checks.
        OrderSummary summary(c.delivery);
        summary.show(c.totals);
        EXPECT_EQ(summary.subtotalText(), c.texts.subtotal);
        EXPECT_EQ(summary.showsDiscount(), c.texts.showsDiscount);
        EXPECT_EQ(summary.discountLabel(), c.texts.discountLabel);
        EXPECT_EQ(summary.discountText(), c.texts.discount);
        EXPECT_EQ(summary.deliveryText(), c.texts.delivery);
        EXPECT_EQ(summary.totalText(), c.texts.total);
    }
}

TEST(OrderSummary, AnnouncesAChangeOnlyWhenATextChanges) {
    OrderSummary cart(SummaryDelivery::AtCheckout);
    OrderSummary checkout(SummaryDelivery::Chosen);
    // The spies are connected before the first show(), so the step from the initial state to the
    // first totals is counted too.
    QSignalSpy cartChanges(&cart, &OrderSummary::changed);
    QSignalSpy checkoutChanges(&checkout, &OrderSummary::changed);
    const struct {
        const char* what;
        Totals totals;
        // Running totals since the start, as the spies are never cleared. The 4.9 delivery cost
        // moves only the checkout, from 1 to 2, because the cart shows no cost. The Silver step
        // changes several texts at once, yet adds just one to each count.
        int cartChanges, checkoutChanges;
    } steps[] = {
        {"first totals", totalsOf(40, "Bronze", 0, 0), 1, 1},
        {"the same again", totalsOf(40, "Bronze", 0, 0), 1, 1},
        {"another delivery cost", totalsOf(40, "Bronze", 0, 4.9), 1, 2},
        {"a tier with a discount", totalsOf(40, "Silver", 5, 4.9), 2, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Both summaries get the same record, so a difference in their counts comes from the
        // delivery mode alone.
        cart.show(step.totals);
        checkout.show(step.totals);
        EXPECT_EQ(cartChanges.count(), step.cartChanges);
        EXPECT_EQ(checkoutChanges.count(), step.checkoutChanges);
    }
}

}  // namespace
}  // namespace tk
