// SPDX-License-Identifier: MIT
// Cart editing, its stored form and announcements, and the totals.
#include <functional>
#include <limits>

#include "prefs_file.h"

namespace tk::testing {
namespace {

// The ends of the quantity range, where one more step would overflow.
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

// Each test starts with a loaded store whose file holds a profile but no cart and no orders.
class StoreCart : public PrefsFileTest {
protected:
    void SetUp() override {
        seed({{"tk-profile", R"({"card":"111122223333"})"}});
        store = loadedStore();
    }

    // The cart's slugs in cart order, limited to those the catalogue knows: an unknown slug has no
    // line and is missing here.
    std::vector<std::string> slugs() const {
        std::vector<std::string> result;
        for (const CartLine& line : store->cartLines(shop)) result.push_back(line.slug);
        return result;
    }

    Shop shop = smallShop();
    std::unique_ptr<ShopStore> store;
};

TEST_F(StoreCart, AddingRaisesTheQuantityAndStoresTheWholeCart) {
    runTask(store->addToCart("a"));
    runTask(store->addToCart("a"));
    EXPECT_EQ(store->cartCount(), 2);
    runTask(store->addToCart("a", 3));
    EXPECT_EQ(store->cartCount(), 5);
    runTask(store->addToCart("b", 2));
    // The file holds the sum of the three additions, 1 + 1 + 3 = 5, next to the new entry.
    EXPECT_EQ(stored("tk-cart"), R"({"a":5,"b":2})");
    EXPECT_EQ(compactJson(store->cartLines(shop).front().toJson()),
              R"({"slug":"a","name":"Apron","emoji":"🔥","price":10.0,"qty":5,"total":50.0})");
}

TEST_F(StoreCart, KeepsPlacesOnChangeAndAppendsNewOrReaddedSlugs) {
    runTask(store->addToCart("a"));
    runTask(store->addToCart("b"));
    runTask(store->addToCart("c"));
    runTask(store->addToCart("a", 2));  // stays first
    runTask(store->setQty("c", 7));     // stays last
    EXPECT_EQ(slugs(), (std::vector<std::string>{"a", "b", "c"}));

    runTask(store->setQty("a", 0));
    EXPECT_EQ(slugs(), (std::vector<std::string>{"b", "c"}));
    runTask(store->addToCart("a"));  // back at the end
    runTask(store->setQty("b", -1));
    EXPECT_EQ(slugs(), (std::vector<std::string>{"c", "a"}));
    runTask(store->setQty("b", 4));   // absent: appended
    runTask(store->setQty("zz", 0));  // absent: nothing happens
    EXPECT_EQ(slugs(), (std::vector<std::string>{"c", "a", "b"}));
    // The re-added a starts again from 1; the 3 it had before its removal is forgotten.
    EXPECT_EQ(stored("tk-cart"), R"({"c":7,"a":1,"b":4})");

    // The stored order is the order a later start sees.
    std::vector<std::string> reloaded;
    for (const CartLine& line : loadedStore()->cartLines(shop)) reloaded.push_back(line.slug);
    EXPECT_EQ(reloaded, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(StoreCart, CartChangesAnnounceOnceBeforeTheirWrite) {
    runTask(store->addToCart("a"));
    struct Step {
        const char* what;
        std::function<QCoro::Task<>()> call;
        // Wrapped in a function so that the change starts only once the listener is connected. A
        // task made here directly would change the cart and announce it too early.
        std::int64_t count;
        const char* before;
        const char* after;
    };
    // The steps share one store and build on each other: each `before` is the `after` of the
    // previous step, so they cannot be reordered alone.
    const Step steps[] = {
        {"add", [&] { return store->addToCart("b", 2); }, 3, R"({"a":1})", R"({"a":1,"b":2})"},
        {"set", [&] { return store->setQty("a", 5); }, 7, R"({"a":1,"b":2})", R"({"a":5,"b":2})"},
        {"remove", [&] { return store->setQty("b", 0); }, 5, R"({"a":5,"b":2})", R"({"a":5})"},
        {"clear", [&] { return store->clearCart(); }, 0, R"({"a":5})", "{}"},
    };
    for (const Step& step : steps) {
        // The cart count in memory and the cart in the file at each announcement.
        std::vector<std::pair<std::int64_t, std::optional<std::string>>> seen;
        // Reading the file inside the handler is what shows the order of events: the count is
        // already new while the file still holds the old cart.
        const auto connection = QObject::connect(store.get(), &ShopStore::changed, [&] {
            seen.emplace_back(store->cartCount(), stored("tk-cart"));
        });
        runTask(step.call());
        // `seen` ends with this round of the loop, so the handler that refers to it must go first.
        QObject::disconnect(connection);
        ASSERT_EQ(seen.size(), 1u) << step.what;
        EXPECT_EQ(seen[0].first, step.count) << step.what;
        EXPECT_EQ(seen[0].second, step.before) << step.what;
        EXPECT_EQ(stored("tk-cart"), step.after) << step.what;
    }
}

TEST_F(StoreCart, ChangedStateIsThereBeforeTheWriteCompletes) {
    // The call runs up to its first wait before it returns, so the change in memory can be checked
    // with the task still pending.
    auto pending = store->addToCart("a", 2);  // not awaited yet
    EXPECT_EQ(store->cartCount(), 2);
    EXPECT_EQ(store->cartLines(shop).size(), 1u);
    runTask(std::move(pending));
    EXPECT_EQ(stored("tk-cart"), R"({"a":2})");
}

TEST_F(StoreCart, OverlappingWritesEndWithTheLatestCart) {
    std::vector<QCoro::Task<>> pending;
    // All the changes are started before any is awaited. Even rounds add b and odd ones a, ten
    // each, and b comes first because round 0 adds it.
    for (int i = 0; i < 20; ++i) pending.push_back(store->addToCart(i % 2 ? "a" : "b"));
    pending.push_back(store->setQty("c", 3));
    for (auto& task : pending) runTask(std::move(task));
    EXPECT_EQ(stored("tk-cart"), R"({"b":10,"a":10,"c":3})");
}

TEST_F(StoreCart, UnknownSlugsCountOnlyInTheCartCount) {
    runTask(store->addToCart("gone", 4));
    runTask(store->addToCart("b", 2));
    // The count takes in the unknown slug, 4 + 2 = 6, while the subtotal has only 2 x 5.0 = 10.0.
    EXPECT_EQ(store->cartCount(), 6);
    EXPECT_EQ(slugs(), std::vector<std::string>{"b"});
    EXPECT_EQ(store->cartSubtotal(shop), 10.0);
    EXPECT_EQ(store->totals(shop).subtotal, 10.0);
    runTask(store->clearCart());
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_EQ(stored("tk-cart"), "{}");
}

TEST_F(StoreCart, LinesShowTodaysCatalogue) {
    runTask(store->addToCart("c", 2));
    // The cart keeps just slug and quantity, so name and price come from whichever catalogue is
    // passed in: 2 x 1.25 = 2.5 here, not 2 x 2.5.
    const Shop cheaper = Shop::parse(
        Json::parse(R"([{"slug":"c","name":"Clamp set","price":1.25}])"),
        Json::parse(R"({"tiers":[{"id":"t","name":"T","min":0,"discount":0}],"shipping":[]})"));
    const auto lines = store->cartLines(cheaper);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "Clamp set");
    EXPECT_EQ(lines[0].emoji, "\U0001F6CD\uFE0F");
    EXPECT_EQ(lines[0].price, 1.25);
    EXPECT_EQ(store->cartSubtotal(cheaper), 2.5);
}

TEST_F(StoreCart, QuantitiesSaturateInsteadOfOverflowing) {
    runTask(store->addToCart("a", kMax));
    runTask(store->addToCart("a"));
    EXPECT_EQ(store->cartCount(), kMax);
    EXPECT_EQ(stored("tk-cart"), R"({"a":9223372036854775807})");
    // The entries fit on their own here; it is their sum, kMax + 5, that has to stop at the limit.
    runTask(store->addToCart("b", 5));
    EXPECT_EQ(store->cartCount(), kMax);

    runTask(store->clearCart());
    // addToCart keeps negative quantities as they are, unlike setQty, which removes the entry at
    // zero or below.
    runTask(store->addToCart("a", kMin));
    runTask(store->addToCart("a", -1));
    // b is stored as -1, and only the sum kMin - 1 is held at kMin.
    runTask(store->addToCart("b", -1));
    EXPECT_EQ(store->cartCount(), kMin);
    EXPECT_EQ(stored("tk-cart"), R"({"a":-9223372036854775808,"b":-1})");
}

TEST_F(StoreCart, TotalsWithBronzeTierAndNoShipping) {
    runTask(store->addToCart("a", 3));
    runTask(store->addToCart("c", 1));
    const Totals withShipping = store->totals(shop, 4.9);
    // 3 x 10.0 + 1 x 2.5 = 32.5.
    EXPECT_EQ(withShipping.subtotal, 32.5);
    EXPECT_EQ(withShipping.tier.id, "bronze");
    EXPECT_EQ(withShipping.discount, 0.0);
    EXPECT_EQ(withShipping.shipping, 4.9);
    // Written as the same sum rather than as 37.4, since 4.9 has no exact binary form and the
    // comparison is exact.
    EXPECT_EQ(withShipping.total, 32.5 + 4.9);

    // A store that was never loaded has an empty cart, and without a shipping argument nothing is
    // added to the total.
    const Totals empty = PrefsFileTest::makeStore()->totals(shop);
    EXPECT_EQ(empty.subtotal, 0.0);
    EXPECT_EQ(empty.total, 0.0);
}

class StoreTotalsWithPoints : public StoreCart {
protected:
    // Replaces the base SetUp rather than extending it, because the orders must be in the file
    // before the store loads.
    void SetUp() override {
        seed({{"tk-profile", R"({"card":"111122223333"})"},
              {"tk-orders",
               R"([{"id":"TK-2","pointsEarned":60},{"id":"TK-1","pointsEarned":45}])"}});
        store = loadedStore();
    }
};

TEST_F(StoreTotalsWithPoints, DiscountByTheReachedTierWithoutShipping) {
    // 60 + 45 = 105 points: past silver's 100, short of gold's 1000.
    EXPECT_EQ(store->lifetimePoints(), 105);
    EXPECT_EQ(store->currentTier(shop).id, "silver");
    ASSERT_NE(store->nextTier(shop), nullptr);
    EXPECT_EQ(store->nextTier(shop)->id, "gold");

    runTask(store->addToCart("a", 3));
    runTask(store->addToCart("b", 1));
    const Totals totals = store->totals(shop);
    EXPECT_EQ(totals.subtotal, 35.0);
    // 5 % of 35.0 is 1.75, which leaves 33.25 to pay. The expected value is spelled as a
    // calculation because the comparison is exact.
    EXPECT_EQ(totals.discount, 5.0 / 100.0 * 35.0);
    EXPECT_EQ(totals.shipping, 0.0);
    EXPECT_EQ(totals.total, 35.0 - 5.0 / 100.0 * 35.0);
}

TEST_F(StoreCart, NoOrdersMeansTheFirstTierAndNoPoints) {
    EXPECT_EQ(store->lifetimePoints(), 0);
    EXPECT_EQ(store->currentTier(shop).id, "bronze");
    // nextTier returns a pointer, so it is checked before the id is read.
    ASSERT_NE(store->nextTier(shop), nullptr);
    EXPECT_EQ(store->nextTier(shop)->id, "silver");
}

}  // namespace
}  // namespace tk::testing
