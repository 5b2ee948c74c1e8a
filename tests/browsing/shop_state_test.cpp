// SPDX-License-Identifier: MIT
// The Shop tab: which products a chip shows, how the chips wrap into rows, and the grid model
// following the chosen category; quick add puts one unit in the cart per tap.
#include <chrono>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "browsing_fixture.h"
#include "ui/shop/chip_row_list_model.h"
#include "ui/shop/shop_state.h"

namespace tk::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> slugsOf(const std::vector<const Product*>& products) {
    std::vector<std::string> slugs;
    for (const Product* product : products) slugs.push_back(product->slug);
    return slugs;
}

std::vector<std::string> slugsOf(const ProductListModel& model) {
    std::vector<std::string> slugs;
    for (int row = 0; row < model.rowCount(); ++row)
        slugs.push_back(model.index(row).data(ProductListModel::SlugRole).toString().toStdString());
    return slugs;
}

const std::vector<std::string> kEveryProduct{"g1", "c1", "g2", "m1", "g3", "f1", "g4", "a1", "g5"};

TEST(VisibleProducts, FollowTheSelectionIdInCatalogueOrder) {
    const Shop shop = browsingShop();
    const struct {
        const char* category;
        std::vector<std::string> slugs;
    } cases[] = {
        {"all", kEveryProduct},  // a category named "all" is the All chip
        {"Grill", {"g1", "g2", "g3", "g4", "g5"}},
        {"Flannel", {"f1"}},
        {"Empty", {}},     // listed, but no product has it
        {"grill", {}},     // case-sensitive
        {"Misc", {"m1"}},  // not a chip, yet products carry it
        {"All", {}},       // the label, not the id
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(slugsOf(visibleProducts(shop, c.category)), c.slugs);
    }
}

TEST(CategoryChips, BothChipsThatStandForAllShowAsSelectedTogether) {
    EXPECT_TRUE(ShopState::chipSelected("all", "all"));
    EXPECT_FALSE(ShopState::chipSelected("all", "Grill"));
    EXPECT_FALSE(ShopState::chipSelected("Grill", "all"));
    EXPECT_TRUE(ShopState::chipSelected("Grill", "Grill"));
}

// The chips wrap as a flow of items does: a chip starts a new row when it would pass the
// right edge and is not the first of its row; a chip wider than the room is cut to it.
TEST(ChipRowStarts, WrapWhereTheNextChipWouldPassTheEdge) {
    const struct {
        const char* what;
        std::vector<double> widths;
        double room;
        std::vector<int> starts;
    } cases[] = {
        {"no chips", {}, 100, {}},
        {"no room yet", {10, 10}, 0, {}},
        {"all in one row", {30, 30, 24}, 100, {0}},  // 30+8+30+8+24 = 100 exactly
        {"one past the edge", {30, 30, 25}, 100, {0, 2}},
        {"too wide alone", {150, 20, 150}, 100, {0, 1, 2}},
        {"each its own row", {60, 60, 60}, 100, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chipRowStarts(c.widths, c.room, 8), c.starts);
    }
}

class ShopStateTest : public BrowsingTest {
protected:
    ShopState state;
    QAbstractItemModelTester tester{state.products(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ShopStateTest, StartsOnAllAndFillsOnceTheShopArrives) {
    EXPECT_EQ(state.category(), "all");
    EXPECT_EQ(state.products()->rowCount(), 0);
    QSignalSpy shopChanges(&state, &ShopState::shopChanged);
    state.setShop(&shop);
    EXPECT_EQ(shopChanges.count(), 1);
    EXPECT_EQ(slugsOf(*state.products()), kEveryProduct);
    state.setShop(&shop);
    EXPECT_EQ(shopChanges.count(), 1);
}

TEST_F(ShopStateTest, ChoosingAChipRefillsTheGridRowByRowAndTheSameChipChangesNothing) {
    state.setShop(&shop);
    QSignalSpy categoryChanges(&state, &ShopState::categoryChanged);
    // A reset would send the grid back to its top.
    QSignalSpy resets(state.products(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(state.products(), &QAbstractItemModel::rowsRemoved);

    state.select("Grill");
    EXPECT_EQ(state.category(), "Grill");
    EXPECT_EQ(slugsOf(*state.products()), (std::vector<std::string>{"g1", "g2", "g3", "g4", "g5"}));
    EXPECT_EQ(removed.count(), 1);
    state.select("Grill");
    EXPECT_EQ(categoryChanges.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    state.select("Empty");
    EXPECT_EQ(state.products()->rowCount(), 0);
    state.select("all");
    EXPECT_EQ(slugsOf(*state.products()), kEveryProduct);
    EXPECT_EQ(categoryChanges.count(), 3);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(ShopStateTest, RowsCarryTheProductWithItsTexts) {
    state.setShop(&shop);
    const QModelIndex first = state.products()->index(0);
    const auto product = first.data(ProductListModel::ProductRole).value<ProductView>();
    EXPECT_EQ(product.slug(), "g1");
    EXPECT_EQ(product.priceText(), QString::fromUtf8("€19.50"));
    EXPECT_EQ(product.oldPriceText(), QString::fromUtf8("€24.00"));
    EXPECT_EQ(product.badge(), "sale");
    const QHash<int, QByteArray> roles = state.products()->roleNames();
    EXPECT_EQ(roles.value(ProductListModel::ProductRole), "product");
    EXPECT_EQ(roles.value(ProductListModel::SlugRole), "slug");
}

class QuickAddTest : public BrowsingTest {
protected:
    QuickAddTest() {
        quickAdd.setProperty("store", QVariant::fromValue(store.get()));
        quickAdd.setProperty("slug", "g2");
    }
    QuickAddState quickAdd;
};

TEST_F(QuickAddTest, ThreeQuickTapsAddThreeAndTheLabelReturnsAfterTheFirstTapsTime) {
    EXPECT_EQ(quickAdd.label(), "+ Cart");
    QElapsedTimer sinceFirstTap;
    sinceFirstTap.start();
    quickAdd.tap();
    EXPECT_EQ(store->cartCount(), 1);  // in memory at once, before the save
    EXPECT_TRUE(quickAdd.added());
    EXPECT_EQ(quickAdd.label(), QString::fromUtf8("✓ Added"));
    // The later taps come 600 ms on: the label returns at 900 ms, not at 1500 ms.
    QTest::qWait(600);
    quickAdd.tap();
    quickAdd.tap();
    EXPECT_EQ(store->cartCount(), 3);
    const auto hiddenAt = timeWhenFalse(sinceFirstTap, [&] { return quickAdd.added(); }, 3s);
    EXPECT_GE(hiddenAt, 900ms);
    EXPECT_LE(hiddenAt, 900ms + kTimerSlack) << "the label waited for the later taps";
    EXPECT_EQ(quickAdd.label(), "+ Cart");
    EXPECT_EQ(storedCart(R"({"g2":3})"), R"({"g2":3})");
}

TEST_F(QuickAddTest, AButtonTakenOverByAnotherProductDropsItsConfirmation) {
    quickAdd.tap();
    ASSERT_TRUE(quickAdd.added());
    quickAdd.setProperty("slug", "g3");
    EXPECT_FALSE(quickAdd.added());
    EXPECT_EQ(quickAdd.label(), "+ Cart");
    // The first product's pending timer no longer ends the next confirmation early.
    QTest::qWait(500);
    QElapsedTimer sincePress;
    sincePress.start();
    quickAdd.tap();
    const auto hiddenAt = timeWhenFalse(sincePress, [&] { return quickAdd.added(); }, 3s);
    EXPECT_GE(hiddenAt, 900ms);
    EXPECT_LE(hiddenAt, 900ms + kTimerSlack);
}

TEST_F(QuickAddTest, WithoutAStoreATapNeitherAddsNorConfirms) {
    quickAdd.setProperty("store", QVariant::fromValue<ShopStore*>(nullptr));
    quickAdd.tap();
    EXPECT_FALSE(quickAdd.added());
    EXPECT_EQ(store->cartCount(), 0);
}

}  // namespace
}  // namespace tk::testing
