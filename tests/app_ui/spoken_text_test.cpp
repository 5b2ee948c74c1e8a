// SPDX-License-Identifier: MIT
// What assistive tools read where one accessible name brings several shown values together:
// tiles, cart lines, steppers, delivery options, step pills, order cards, the member card,
// the tier ladder, the progress sentence and the Cart destination's count.
#include <gtest/gtest.h>

#include "texts/control_text.h"
#include "texts/delivery_text.h"
#include "texts/order_text.h"
#include "texts/product_text.h"
#include "texts/tier_text.h"
#include "ui/account/order_list_model.h"
#include "ui/cart/cart_line_list_model.h"
#include "ui/checkout/checkout_state.h"
#include "ui/loyalty/loyalty_state.h"

namespace tk {
namespace {

// Only the old price and the badge vary between cases; the rest is fixed, so each expected
// sentence differs just by those two parts.
Product product(std::optional<double> oldPrice, std::optional<std::string> badge) {
    Product p;
    p.slug = "kettle";
    p.name = "Ember Kettle Grill 47";
    p.category = "Grill Gear";
    p.price = 129.5;
    p.oldPrice = oldPrice;
    p.badge = std::move(badge);
    return p;
}

// The parts come in the order name, price, old price, badge, and a missing one leaves no stray
// comma. The last case shows that the badge keeps its capital letter and that an old price of
// 100.00, below the current 129.50, is still read out.
TEST(SpokenText, ProductTileReadsNamePricesAndBadge) {
    const struct {
        std::optional<double> oldPrice;
        std::optional<std::string> badge;
        const char* spoken;
    } cases[] = {
        {149.0, "sale", "Ember Kettle Grill 47, €129.50, was €149.00, sale"},
        {std::nullopt, std::nullopt, "Ember Kettle Grill 47, €129.50"},
        {std::nullopt, "new", "Ember Kettle Grill 47, €129.50, new"},
        {149.0, std::nullopt, "Ember Kettle Grill 47, €129.50, was €149.00"},
        {100.0, "Sale", "Ember Kettle Grill 47, €129.50, was €100.00, Sale"},  // as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoken);
        EXPECT_EQ(productSpokenName(product(c.oldPrice, c.badge)), QString::fromUtf8(c.spoken));
        // The view object that QML receives must give the same sentence as the free function, so
        // both run through the same cases.
        EXPECT_EQ(ProductView(product(c.oldPrice, c.badge)).spokenName(),
                  QString::fromUtf8(c.spoken));
    }
}

TEST(SpokenText, CartLineAndItsControlsAreNamedForTheProduct) {
    CartLineListModel model;
    model.sync({CartLine{"kettle", "Ember Kettle Grill 47", "🔥", 12.5, 3},
                CartLine{"mug", "Mug", "☕", 0.1, 1}});
    // The lambda holds the model by reference, so a read after the second sync sees the new rows.
    const auto read = [&](int row, CartLineListModel::Role role) {
        return model.data(model.index(row), role);
    };
    // The line total comes before the unit price: 12.5 × 3 = 37.50. The emoji of the line is left
    // out.
    EXPECT_EQ(read(0, CartLineListModel::SpokenNameRole).toString(),
              QString::fromUtf8("Ember Kettle Grill 47, €37.50, €12.50 each, quantity 3"));
    EXPECT_EQ(read(1, CartLineListModel::SpokenNameRole).toString(),
              QString::fromUtf8("Mug, €0.10, €0.10 each, quantity 1"));
    EXPECT_EQ(read(0, CartLineListModel::QtyRole).toDouble(), 3.0);
    EXPECT_EQ(read(0, CartLineListModel::QuantityNameRole).toString(),
              "Quantity of Ember Kettle Grill 47");
    EXPECT_EQ(read(0, CartLineListModel::DecreaseNameRole).toString(),
              "Decrease quantity of Ember Kettle Grill 47");
    EXPECT_EQ(read(1, CartLineListModel::IncreaseNameRole).toString(),
              "Increase quantity of Mug");
    EXPECT_EQ(read(1, CartLineListModel::RemoveNameRole).toString(), "Remove Mug");
    EXPECT_EQ(read(1, CartLineListModel::RemovedNoteRole).toString(), "Mug removed from the cart");
    // One text, so that the quantity and the total change as one.
    EXPECT_EQ(read(0, CartLineListModel::QuantityDescriptionRole).toString(),
              QString::fromUtf8("Quantity 3, line total €37.50"));
    // Delegates reach the values by these names, so a renamed role would break them even while the
    // enum values above still work.
    const auto roles = model.roleNames();
    for (const char* role : {"qty", "spokenName", "quantityName", "decreaseName",
                             "increaseName", "removeName", "quantityDescription"}) {
        EXPECT_TRUE(roles.values().contains(role)) << role;
    }

    // A changed quantity changes what is read.
    model.sync({CartLine{"kettle", "Ember Kettle Grill 47", "🔥", 12.5, 4}});
    // The total is worked out from the new quantity, 12.5 × 4 = 50.00, so neither part of the
    // sentence may be left from the first sync.
    EXPECT_EQ(read(0, CartLineListModel::SpokenNameRole).toString(),
              QString::fromUtf8("Ember Kettle Grill 47, €50.00, €12.50 each, quantity 4"));
}

// A price of zero is read as "Free", and an empty time is dropped together with its comma. The
// emoji is not read.
TEST(SpokenText, DeliveryOptionReadsTitleTimeAndPrice) {
    const struct {
        ShipOption option;
        const char* spoken;
    } cases[] = {
        {{"pickup", "Store pick-up", "🏪", "Ready in 2 hours", 0.0},
         "Store pick-up, Ready in 2 hours, Free"},
        {{"express", "Express", "🚀", "", 9.9}, "Express, €9.90"},  // no time given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoken);
        EXPECT_EQ(shipOptionSpokenName(c.option), QString::fromUtf8(c.spoken));
    }
}

// The state comes from comparing the pill's number with the current step: equal is "current",
// lower is "done", and higher adds nothing, as with step 3 while step 2 is current.
TEST(SpokenText, StepPillsSayWhichStepIsCurrent) {
    const struct {
        int number, current;
        const char* spoken;
    } cases[] = {
        {1, 1, "Step 1 of 3, Address, current"},
        {1, 2, "Step 1 of 3, Address, done"},
        {3, 2, "Step 3 of 3, Address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoken);
        EXPECT_EQ(stepPillSpokenName(c.number, "Address", c.current), c.spoken);
    }
}

// The name carries the id and the total, and the description holds the rest. The count adds up
// quantities, not lines: one line of two aprons is "2 items", and its amount is 4.25 × 2 = 8.50.
TEST(SpokenText, OrderCardIsOneItemWithEverythingItShows) {
    Order order;
    order.id = "TK-4F2A9C";
    order.date = "2025-03-05T10:00:00.000";
    order.shippingLabel = "Express";
    order.lines = {CartLine{"apron", "Apron", "🔥", 4.25, 2}};
    order.total = 18.4;
    order.discount = 2.0;
    order.pointsEarned = 18;

    // The model stays empty, since only its role names are looked at; the texts are checked on the
    // free functions.
    OrderListModel model;
    EXPECT_EQ(orderSpokenName(order), QString::fromUtf8("TK-4F2A9C, €18.40"));
    EXPECT_EQ(orderSpokenDescription(order),
              QString::fromUtf8("5 Mar 2025 · Express · 2 items, Apron × 2 — €8.50, "
                                "+18 points · loyalty discount −€2.00"));
    const auto roles = model.roleNames();
    EXPECT_EQ(roles.value(OrderListModel::SpokenNameRole), "spokenName");
    EXPECT_EQ(roles.value(OrderListModel::SpokenDescriptionRole), "spokenDescription");
}

TEST(SpokenText, LoyaltyCardLadderAndProgress) {
    EXPECT_EQ(memberCardDescription("1234 5678 9012", "SILVER", "ANN", "620 pts"),
              "1234 5678 9012, SILVER, ANN, 620 pts");
    // A tier that starts at 0 points with 0% off gets wording of its own, where "0+ points, −0%"
    // would tell a listener nothing.
    EXPECT_EQ(tierRowDescription(Tier{"bronze", "Bronze", 0, 0}),
              "From the first order, Welcome tier");
    EXPECT_EQ(tierRowDescription(Tier{"silver", "Silver", 500, 5}),
              QString::fromUtf8("500+ points, −5% on every order"));

    // The spoken sentence is the shown one without its markup, also for names that need
    // escaping in the markup.
    const Tier next{"silver", "Silver <&>", 500, 5};
    // The gap is the next tier's threshold minus the points held: 500 − 120 = 380. Plain text
    // keeps the name as written, while the markup must escape it or the brackets would be taken
    // for a tag.
    EXPECT_EQ(progressPlainText(120, &next), "380 more points to Silver <&> (5% off every order)");
    EXPECT_EQ(progressMarkup(120, &next),
              "<b>380</b> more points to <b>Silver &lt;&amp;&gt;</b> (5% off every order)");
    // A null next tier means there is nothing left to reach, so the fixed top-tier sentence is
    // expected whatever the points.
    EXPECT_EQ(progressPlainText(2000, nullptr), QString::fromUtf8(kTopTierText.data()));
}

// An empty cart gives an empty text, so nothing extra is read; 1 takes the singular, and 150 is
// read in full. The tab's name and "selected" are added just for the chosen destination, while the
// others give the count alone.
TEST(SpokenText, CartDestinationCarriesTheCount) {
    EXPECT_EQ(cartBadgeDescription(0), "");
    EXPECT_EQ(cartBadgeDescription(1), "1 item");
    EXPECT_EQ(cartBadgeDescription(2), "2 items");
    EXPECT_EQ(cartBadgeDescription(150), "150 items");
    // The chosen destination is heard by its name, as the focus stays on it.
    EXPECT_EQ(destinationDescription("Cart", true, "3 items"), "Cart tab, selected, 3 items");
    EXPECT_EQ(destinationDescription("Shop", true, ""), "Shop tab, selected");
    EXPECT_EQ(destinationDescription("Cart", false, "3 items"), "3 items");
    EXPECT_EQ(destinationDescription("Account", false, ""), "");
}

TEST(SpokenText, SummaryLinesStepperDestinationsAndFields) {
    EXPECT_EQ(summaryRowSpokenName("Total", QString::fromUtf8("€141.55")),
              QString::fromUtf8("Total, €141.55"));
    // Without a value the label stands alone, with no trailing comma.
    EXPECT_EQ(summaryRowSpokenName("Delivery", ""), "Delivery");
    EXPECT_EQ(summaryRowSpokenName(QString::fromUtf8("🔥 Ember Kettle Grill × 4"),
                                   QString::fromUtf8("€596.00")),
              QString::fromUtf8("Ember Kettle Grill × 4, €596.00"));
    EXPECT_EQ(quantityDescription("3"), "Quantity 3");

    // Decoration on screen is not spoken; the signs that carry meaning are.
    const struct {
        const char* shown;
        const char* spoken;
    } labels[] = {
        {"Add to cart 🛒", "Add to cart"},
        {"Review →", "Review"},
        {"← Back", "Back"},
        {"Continue to delivery →", "Continue to delivery"},
        {"Place order (demo) ✓", "Place order (demo)"},
        {"✓ Added", "Added"},
        {"Everything a tovo actually wants 🔥", "Everything a tovo actually wants"},
        {"Standard 📦", "Standard"},
        {"🧑🏽‍🍳 Chef × 2", "Chef × 2"},  // a joined emoji with a skin tone
        {"❤️ Kept", "Kept"},                 // with its variation selector
        {"Silver −5% · 620 points", "Silver −5% · 620 points"},
        {"+ Cart", "+ Cart"},
    };
    // The space beside a removed sign goes too, so "← Back" becomes "Back" with no leading blank.
    // The minus, the middle dot, the plus and × stay, because they are part of what the text says.
    for (const auto& c : labels) {
        EXPECT_EQ(withoutDecoration(QString::fromUtf8(c.shown)), QString::fromUtf8(c.spoken))
            << c.shown;
    }
    // Here the state is spoken without a name, and either part may be missing without leaving a
    // comma behind.
    EXPECT_EQ(selectionDescription(true, "2 items"), "Selected, 2 items");
    EXPECT_EQ(selectionDescription(true, ""), "Selected");
    EXPECT_EQ(selectionDescription(false, "2 items"), "2 items");
    EXPECT_EQ(selectionDescription(false, ""), "");

    // The typed text is never in the description; an empty field says so, with its hint.
    const struct {
        const char* typed;
        const char* hint;
        const char* error;
        const char* description;
    } fields[] = {
        {"", "Tampere", "", "empty, hint: Tampere"},
        {"", "Tampere", "Required", "Required, empty, hint: Tampere"},
        {"Oulu", "Tampere", "", ""},
        {"x", "Tampere", "Required", "Required"},
        {"", "", "", "empty"},
    };
    // The error comes first, then "empty", then the hint, which is read only while nothing is
    // typed. So "x" with an error gives just "Required", and a filled field without an error gives
    // an empty description.
    for (const auto& f : fields) {
        SCOPED_TRACE(f.description);
        EXPECT_EQ(textFieldDescription(f.typed, f.hint, f.error), f.description);
    }
}

}  // namespace
}  // namespace tk
