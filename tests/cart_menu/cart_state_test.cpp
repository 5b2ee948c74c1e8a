// SPDX-License-Identifier: MIT
// The Cart tab's state over a real store on a temporary preferences file: its lines as an
// item model that follows the store in place, the summary texts, and the line intents.
#include <limits>
#include <random>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "prefs_file.h"
#include "texts/money_text.h"
#include "ui/cart/cart_state.h"
#include "ui/shell/shop_scope.h"

namespace tk::testing {
namespace {

// The largest quantity the cart can hold; stepping up from here must stay put, as adding one would
// overflow.
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

// The cart state gets plain pointers to `view` and `store`, so both are declared before it and
// outlive it: members are destroyed in reverse order.
class CartStateTest : public PrefsFileTest {
protected:
    // Writes the preferences first, since the store is loaded from them. The points in `orders`
    // decide the tier: "[]" gives no points and so no discount. A test may call this again to go
    // on with other orders.
    void start(const std::string& orders = "[]") {
        seed({{"tk-profile", R"({"card":"111122223333"})"}, {"tk-orders", orders}});
        store = loadedStore();
        cart.setShop(&view);
        cart.setStore(store.get());
    }

    QVariant role(int row, CartLineListModel::Role which) const {
        // The cast lets the reading helpers stay const although they go through the cart's lines()
        // accessor.
        auto* lines = const_cast<CartState&>(cart).lines();
        return lines->data(lines->index(row), which);
    }
    QString text(int row, CartLineListModel::Role which) const {
        return role(row, which).toString();
    }
    std::vector<std::string> slugs() {
        std::vector<std::string> result;
        for (int row = 0; row < cart.lines()->rowCount(); ++row)
            result.push_back(text(row, CartLineListModel::SlugRole).toStdString());
        return result;
    }
    // The expected rows, asked directly of the store for the same shop, so that a test can compare
    // the model with them in content and order.
    std::vector<std::string> storeSlugs() const {
        std::vector<std::string> result;
        for (const CartLine& line : store->cartLines(view.shop())) result.push_back(line.slug);
        return result;
    }

    ShopView view{smallShop()};
    std::unique_ptr<ShopStore> store;
    CartState cart;
    // Checks the model's signals and indexes after every change and aborts the run on a violation,
    // so even tests that look only at texts cover row insertion and removal.
    QAbstractItemModelTester tester{cart.lines(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CartStateTest, LinesShowTodaysNamesPricesAndQuantities) {
    start();
    EXPECT_TRUE(cart.empty());
    QSignalSpy emptied(&cart, &CartState::emptyChanged);
    runTask(store->addToCart("c", 3));
    runTask(store->addToCart("gone", 4));  // left the catalogue: neither listed nor totalled
    runTask(store->addToCart("a", 99));
    EXPECT_FALSE(cart.empty());
    // Only the first add turns the cart from empty to filled; the two later ones must not signal
    // again.
    EXPECT_EQ(emptied.count(), 1);
    ASSERT_EQ(slugs(), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(text(0, CartLineListModel::NameRole), "Clamp");
    EXPECT_EQ(text(0, CartLineListModel::LineTotalTextRole), QString::fromUtf8("€7.50"));
    EXPECT_EQ(text(0, CartLineListModel::UnitPriceTextRole), QString::fromUtf8("€2.50 each"));
    EXPECT_EQ(text(0, CartLineListModel::QtyTextRole), "3");
    EXPECT_EQ(text(1, CartLineListModel::EmojiRole), QString::fromUtf8("🔥"));
    // 3 × €2.50 + 99 × €10.00 = €997.50; the four units of "gone" add nothing.
    EXPECT_EQ(cart.summary()->subtotalText(), QString::fromUtf8("€997.50"));
}

TEST_F(CartStateTest, StepperButtonsOfALine) {
    start();
    const struct {
        std::int64_t qty;
        bool minus, plus;
    } cases[] = {{1, true, true}, {98, true, true}, {99, true, false}, {120, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        runTask(store->setQty("a", c.qty));
        EXPECT_EQ(role(0, CartLineListModel::MinusEnabledRole).toBool(), c.minus);
        EXPECT_EQ(role(0, CartLineListModel::PlusEnabledRole).toBool(), c.plus);
    }
}

// Four units at €10.00 give €40.00 in each case. 150 points reach Silver, so 5 % takes off €2.00;
// 1000 reach Gold, so 10 % takes off €4.00. Without a discount both its label and its amount are
// empty texts.
TEST_F(CartStateTest, SummaryShowsTheDiscountLineOnlyAboveZeroPercent) {
    const struct {
        const char* orders;
        bool shows;
        const char* label;
        const char* discount;
        const char* total;
    } cases[] = {
        {"[]", false, "", "", "€40.00"},
        {R"([{"id":"TK-1","pointsEarned":150}])", true, "Loyalty discount (Silver −5%)", "−€2.00",
         "€38.00"},
        {R"([{"id":"TK-1","pointsEarned":1000}])", true, "Loyalty discount (Gold −10%)", "−€4.00",
         "€36.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orders);
        start(c.orders);
        runTask(store->setQty("a", 4));
        EXPECT_EQ(cart.summary()->subtotalText(), QString::fromUtf8("€40.00"));
        EXPECT_EQ(cart.summary()->showsDiscount(), c.shows);
        EXPECT_EQ(cart.summary()->discountLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(cart.summary()->discountText(), QString::fromUtf8(c.discount));
        EXPECT_EQ(cart.summary()->totalText(), QString::fromUtf8(c.total));
        runTask(store->clearCart());
    }
}

// A line or a sum beyond the double range has no amount to show: the cart says so instead of
// "€Infinity" or "€NaN".
TEST_F(CartStateTest, AmountsBeyondTheRangeAreShownAsTooLarge) {
    start(R"([{"id":"TK-1","pointsEarned":150}])");  // Silver, 5 %
    // One unit at 1e308 still fits a double, but two make 2e308, past its largest value of about
    // 1.8e308, so the line total becomes infinite while the unit price can still be shown. This
    // shop brings its own tiers, in which 150 points are Silver, so the discount is put to the
    // test too.
    ShopView huge{Shop::parse(Json::parse(R"([{"slug":"a","name":"A","price":1e308}])"),
                              Json::parse(R"({"tiers":[{"id":"bronze","name":"Bronze","min":0,
                                  "discount":0},{"id":"silver","name":"Silver","min":100,
                                  "discount":5}],"shipping":[]})"))};
    cart.setShop(&huge);
    runTask(store->setQty("a", 2));
    const QString tooLarge = QStringLiteral("Too large to show");
    EXPECT_EQ(text(0, CartLineListModel::LineTotalTextRole), tooLarge);
    EXPECT_EQ(text(0, CartLineListModel::UnitPriceTextRole), QStringLiteral("€1e+308 each"));
    EXPECT_EQ(cart.summary()->subtotalText(), tooLarge);
    EXPECT_EQ(cart.summary()->discountText(), tooLarge);  // no minus sign before it
    EXPECT_EQ(cart.summary()->totalText(), tooLarge);
    EXPECT_EQ(deliveryPriceText(std::numeric_limits<double>::infinity()), tooLarge);
    // `huge` ends with this test body while the cart lives on in the fixture, so the cart must let
    // go of it first.
    cart.setShop(&view);
}

TEST_F(CartStateTest, IntentsChangeTheStoreAndRowsUpdateInPlace) {
    start();
    runTask(store->setQty("a", 7));
    runTask(store->setQty("b", 1));
    runTask(store->setQty("c", 2));
    // A persistent index moves along with its row and turns invalid once that row is removed,
    // which shows below that "a" really left the model.
    const QPersistentModelIndex aRow = cart.lines()->index(0);
    QSignalSpy resets(cart.lines(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(cart.lines(), &QAbstractItemModel::dataChanged);
    QSignalSpy totals(cart.summary(), &OrderSummary::changed);

    // The intents are not awaited: the changed quantity can be read right after the call, without
    // running the event loop.
    cart.increase("c");
    EXPECT_EQ(text(2, CartLineListModel::QtyTextRole), "3");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 2);
    // At least one, since how many signals a single change of the totals sends is not part of the
    // contract.
    EXPECT_GE(totals.count(), 1);

    cart.decrease("b");  // from 1: the line goes
    EXPECT_EQ(slugs(), (std::vector<std::string>{"a", "c"}));
    cart.remove("a");  // at 7: goes too
    EXPECT_EQ(slugs(), std::vector<std::string>{"c"});
    EXPECT_EQ(store->cartCount(), 3);
    EXPECT_FALSE(aRow.isValid());
    EXPECT_EQ(resets.count(), 0);

    // From 3 down to 0: the third step removes the last line.
    cart.decrease("c");
    cart.decrease("c");
    cart.decrease("c");
    EXPECT_TRUE(cart.empty());
    EXPECT_EQ(store->cartCount(), 0);
    cart.decrease("c");  // no longer a line: nothing happens
    EXPECT_EQ(store->cartCount(), 0);
}

TEST_F(CartStateTest, RowsFollowAnySequenceOfStoreChanges) {
    start();
    // A fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    // "gone" changes the store without giving a row, so rows and store entries do not match one to
    // one.
    const char* slugPool[] = {"a", "b", "c", "gone"};
    for (int step = 0; step < 300; ++step) {
        const std::string slug = slugPool[random() % 4];
        const std::int64_t qty = std::int64_t(random() % 4);  // 0 removes
        if (random() % 5 == 0) {
            runTask(store->clearCart());
        } else {
            runTask(store->setQty(slug, qty));
        }
        // Compared after each step, and the first mismatch ends the test, so the number names the
        // change that broke the rows.
        ASSERT_EQ(slugs(), storeSlugs()) << "after step " << step;
    }
}

TEST_F(CartStateTest, QuantitiesStayExactBeyondThirtyTwoBits) {
    start();
    // 2^31 is one more than a signed 32-bit integer holds and would turn negative in one.
    runTask(store->setQty("b", std::int64_t(1) << 31));
    EXPECT_EQ(text(0, CartLineListModel::QtyTextRole), "2147483648");
    // 2^63 − 1 also rules out a detour through double, which would round it to
    // 9223372036854775808.
    runTask(store->setQty("b", kMax));
    EXPECT_EQ(text(0, CartLineListModel::QtyTextRole), "9223372036854775807");
    cart.increase("b");  // stops at the end of the range
    EXPECT_EQ(store->cartCount(), kMax);
    cart.decrease("b");
    EXPECT_EQ(text(0, CartLineListModel::QtyTextRole), "9223372036854775806");
}

TEST_F(CartStateTest, CartBadgeCountsEntriesThatLeftTheCatalogueExactly) {
    start();
    ShopScope scope;
    scope.setStore(store.get());
    EXPECT_FALSE(scope.cartBadgeVisible());
    runTask(store->addToCart("gone", 2));
    // The cart has no line to list, yet the badge shows, because it counts the store's entries and
    // not the lines.
    EXPECT_TRUE(cart.empty());
    EXPECT_TRUE(scope.cartBadgeVisible());
    EXPECT_EQ(scope.cartBadgeText(), "2");
    // 2^32 + 1 plus the 2 of "gone" is 4294967299; cut to 32 bits the badge would read 3.
    runTask(store->setQty("a", (std::int64_t(1) << 32) + 1));
    EXPECT_EQ(scope.cartBadgeText(), "4294967299");
}

// A step that would leave the 64-bit range gives the quantity back unchanged, at both ends. Zero
// is an ordinary result: 1 stepped down gives 0, the quantity that removes a line.
TEST(CartTexts, SteppingStaysInsideTheRange) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t qty;
        int step;
        std::int64_t result;
    } cases[] = {{1, -1, 0}, {5, +1, 6}, {kMax, +1, kMax}, {kMax, -1, kMax - 1}, {kMin, -1, kMin}};
    for (const auto& c : cases) EXPECT_EQ(steppedQty(c.qty, c.step), c.result) << c.qty;
}

}  // namespace
}  // namespace tk::testing
