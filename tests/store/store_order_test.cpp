// SPDX-License-Identifier: MIT
// Placing orders: the order's figures, its stored form, the announcement and the points.
#include <limits>
#include <mutex>

#include <QDateTime>

#include "platform/prefs_store.h"
#include "prefs_file.h"

namespace tk::testing {
namespace {

using Address = std::vector<std::pair<std::string, std::string>>;

// A list of pairs, not a map: the order name, email, city, street is the order in which the
// address is written to the file.
const Address kAddress = {
    {"name", "Ann"}, {"email", "ann@example.com"}, {"city", "Oulu"}, {"street", "Main St 1"}};

// Milliseconds since the epoch from an order id's base-36 digits.
qint64 idMillis(const std::string& id) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(id.rfind("TK-", 0), 0u) << id;
    // Base 36 uses the digits and the letters, so "TK-10" gives 36. Text that is no such number
    // gives 0, which then fails the lower bound of the caller.
    return QString::fromStdString(id.substr(3)).toLongLong(nullptr, 36);
}

// Cases call start() with a stored history, fill the cart through the store and then call place().
// start() replaces the store, so connections made to the earlier one end with it and must be made
// again.
class StoreOrder : public PrefsFileTest {
protected:
    // A profile is seeded as well, so the load finds one and has no need to make and write its
    // own.
    void start(const char* orders) {
        seed({{"tk-profile", R"({"card":"111122223333"})"}, {"tk-orders", orders}});
        store = loadedStore();
    }

    // The placed order, which these cases' folder always keeps.
    std::optional<Order> place(double cost, std::string label = "Express") {
        // An empty result means that no order was placed, and it is passed on so that cases can
        // expect it. The check for stored applies just to orders that were placed.
        auto placed = runTask(store->placeOrder(shop, kAddress, std::move(label), cost));
        if (!placed) return std::nullopt;
        EXPECT_TRUE(placed->stored);
        return std::move(placed->order);
    }

    // A case may put another shop here before it places an order; place() uses whatever is set at
    // that time.
    Shop shop = smallShop();
    std::unique_ptr<ShopStore> store;
};

TEST_F(StoreOrder, WorkedExampleWithTierDiscountAndShipping) {
    // 105 points reach the 5 % tier.
    start(R"([{"pointsEarned":60,"id":"TK-2"},)"
          R"({"id":"TK-1","pointsEarned":45,"lines":[{"slug":"x","price":1,"qty":1,"total":5}]}])");
    runTask(store->addToCart("a", 3));
    runTask(store->addToCart("b", 2));

    struct Seen {
        std::optional<std::string> orders, cart;
        std::int64_t count;
    };
    std::vector<Seen> seen;
    // The snapshot is taken during the signal, so it shows whether the file and the cart count
    // were already up to date when listeners were told.
    QObject::connect(store.get(), &ShopStore::changed, [&] {
        seen.push_back({stored("tk-orders"), stored("tk-cart"), store->cartCount()});
    });
    // The two readings enclose the placing, and the times in the order must lie between them.
    const qint64 before = nowMillis();
    const std::optional<Order> order = place(4.9);
    const qint64 after = nowMillis();

    ASSERT_TRUE(order.has_value());
    // 3 x 10 + 2 x 5 = 40; 5 % of that is 2; 40 - 2 + 4.9 = 42.9, which rounds to 43 points.
    // Shipping is added after the discount and is not reduced by it, yet it does earn points.
    EXPECT_EQ(order->subtotal, 40.0);
    EXPECT_EQ(order->discountPct, 5);
    EXPECT_EQ(order->discount, 2.0);
    EXPECT_EQ(order->shipping, 4.9);
    EXPECT_EQ(order->shippingLabel, "Express");
    EXPECT_EQ(order->total, 42.9);
    EXPECT_EQ(order->pointsEarned, 43);
    EXPECT_EQ(order->address, kAddress);
    // Counts pieces, 3 + 2, not the two lines.
    EXPECT_EQ(order->itemCount(), 5);

    // The id and the date each carry a time. The chain before, id, date, after also allows them to
    // differ by a little, as long as the id is not the later one.
    const qint64 idTime = idMillis(order->id);
    const qint64 dateTime = order->placedAt().toMSecsSinceEpoch();
    EXPECT_LE(before, idTime);
    EXPECT_LE(idTime, dateTime);
    EXPECT_LE(dateTime, after);
    EXPECT_EQ(order->date.back(), 'Z');

    const std::string written =
        R"([{"id":")" + order->id + R"(","date":")" + order->date +
        R"(","lines":[)"
        R"({"slug":"a","name":"Apron","emoji":"🔥","price":10.0,"qty":3,"total":30.0},)"
        R"({"slug":"b","name":"Beans","emoji":"☕","price":5.0,"qty":2,"total":10.0}],)"
        R"("subtotal":40.0,"discountPct":5,"discount":2.0,"shipping":4.9,"shippingLabel":"Express",)"
        R"("total":42.9,"address":{"name":"Ann","email":"ann@example.com","city":"Oulu",)"
        R"("street":"Main St 1"},"pointsEarned":43},)"
        // The earlier orders follow as they were stored.
        R"({"pointsEarned":60,"id":"TK-2"},)"
        R"({"id":"TK-1","pointsEarned":45,"lines":[{"slug":"x","price":1,"qty":1,"total":5}]}])";
    // The older orders have their keys in an unusual order, and one has a line total of 5 for a
    // price of 1. Both survive as they are, so the old text is carried over and not rebuilt from
    // parsed orders.
    EXPECT_EQ(stored("tk-orders"), written);
    EXPECT_EQ(stored("tk-cart"), "{}");

    // One announcement, once the order and the emptied cart were written together.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].orders, written);
    EXPECT_EQ(seen[0].cart, "{}");
    EXPECT_EQ(seen[0].count, 0);

    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_EQ(store->orders().front().id, order->id);
    // 60 + 45 from the history and 43 from this order.
    EXPECT_EQ(store->lifetimePoints(), 148);
}

TEST_F(StoreOrder, OrderAndEmptiedCartReachThePreferenceStoreBeforeAnyWait) {
    // An app that closes while the orders are being written still writes what the
    // preference store holds in memory, so both changes must be there from the start.
    seed({{"tk-profile", R"({"card":"111122223333"})"}});
    // Filled in by the opener below, so that the test can look into the same preference store that
    // the shop store uses.
    std::shared_ptr<platform::PrefsStore> prefs;
    ShopStore shopStore([&, path = file()]() -> QCoro::Task<std::shared_ptr<platform::PrefsStore>> {
        prefs = co_await platform::PrefsStore::open(path);
        co_return std::shared_ptr<platform::PrefsStore>(prefs);
    });
    runTask(shopStore.load());
    runTask(shopStore.addToCart("a", 2));

    // The task is started but not waited for. QCoro has run it to its first wait by now, so the
    // checks below see what was set before any waiting.
    auto placing = shopStore.placeOrder(shop, kAddress, "Express", 0.0);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->getString("tk-cart"), "{}");
    // value_or turns a missing key into an empty text, which makes the check fail instead of
    // reading an empty optional.
    EXPECT_NE(prefs->getString("tk-orders").value_or("").find(R"("slug":"a")"), std::string::npos);
    EXPECT_TRUE(runTask(std::move(placing)).has_value());
}

// Every state the preferences file is given, in order, kept in place of the file.
class FileStates {
public:
    // The returned function keeps a pointer to this object, so the object must outlive the
    // preference store that writes through it. It answers true, as a write that worked, and
    // touches no file.
    platform::PrefsStore::FileWriter writer() {
        return [this](const std::filesystem::path&, const Json& members) {
            // The lock lets a write arrive on another thread while the test reads the states.
            const std::lock_guard lock(_mutex);
            _states.push_back(members);
            return true;
        };
    }
    // Returns a copy made under the lock, so the caller can walk through it while further writes
    // come in.
    std::vector<Json> states() const {
        const std::lock_guard lock(_mutex);
        return _states;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Json> _states;
};

// The text under `key` in one file state, or "" when absent.
std::string storedIn(const Json& state, const std::string& key) {
    // Keys in the file carry a prefix that callers of getString and stored leave out, so it is
    // added here.
    const auto found = state.find(std::string(platform::PrefsStore::kPrefix) + key);
    return found == state.end() ? std::string() : found->get<std::string>();
}

// The order and the emptied cart must reach the file in one write. If they were written apart, a
// stop in between would leave an order whose goods are still in the cart, or an empty cart with no
// order.
TEST_F(StoreOrder, NoFileStateHoldsTheNewOrderBesideTheOldCartOrTheEmptiedCartWithoutIt) {
    seed({{"tk-profile", R"({"card":"111122223333"})"}});
    FileStates files;
    // files is declared before the store, so it is destroyed after it and the writer stays valid
    // for as long as the store can write.
    ShopStore shopStore([&, path = file()] { return platform::PrefsStore::open(path, files.writer()); });
    runTask(shopStore.load());
    runTask(shopStore.addToCart("a", 2));
    // Marks where the states from placing begin; the earlier ones come from the load and the
    // filled cart.
    const std::size_t before = files.states().size();
    ASSERT_GE(before, 1u);
    EXPECT_EQ(storedIn(files.states().back(), "tk-cart"), R"({"a":2})");

    const auto placed = runTask(shopStore.placeOrder(shop, kAddress, "Express", 0.0));
    ASSERT_TRUE(placed.has_value());
    const std::optional<Order> order = placed->order;
    const std::vector<Json> states = files.states();
    ASSERT_GT(states.size(), before) << "placing wrote nothing";
    // A state with neither change passes, and so does one with both. Just one of the two fails.
    for (std::size_t i = before; i < states.size(); ++i) {
        SCOPED_TRACE("file state " + std::to_string(i) + ": " + states[i].dump());
        const bool hasOrder = storedIn(states[i], "tk-orders").find(order->id) != std::string::npos;
        const bool cartEmptied = storedIn(states[i], "tk-cart") == "{}";
        EXPECT_EQ(hasOrder, cartEmptied) << "the order and the emptied cart were written apart";
    }
    // The loop would also pass if no state had the order, so the last state must show both
    // changes.
    const Json& last = states.back();
    EXPECT_NE(storedIn(last, "tk-orders").find(order->id), std::string::npos);
    EXPECT_EQ(storedIn(last, "tk-cart"), "{}");
}

// The cart counts the two pieces of "gone" although the shop has no such product. With no line
// left to sell, placing returns nothing, keeps the cart and makes no announcement.
TEST_F(StoreOrder, OnlyUnknownSlugsPlaceNothing) {
    start("[]");
    runTask(store->addToCart("gone", 2));
    int announcements = 0;
    QObject::connect(store.get(), &ShopStore::changed, [&] { ++announcements; });

    EXPECT_EQ(place(4.9), std::nullopt);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(store->cartCount(), 2);
    EXPECT_TRUE(store->orders().empty());
    EXPECT_EQ(stored("tk-orders"), "[]");
    EXPECT_EQ(stored("tk-cart"), R"({"gone":2})");
}

// As soon as one line can be sold, the whole cart is cleared, the unknown slug included. Two of
// "c" make the 5.0, so "gone" adds nothing to the sum.
TEST_F(StoreOrder, UnknownSlugsAreLeftOutOfTheOrderAndClearedWithTheCart) {
    start("[]");
    runTask(store->addToCart("gone", 2));
    runTask(store->addToCart("c", 2));
    const auto order = place(0.0);
    ASSERT_TRUE(order.has_value());
    ASSERT_EQ(order->lines.size(), 1u);
    EXPECT_EQ(order->lines[0].slug, "c");
    EXPECT_EQ(order->subtotal, 5.0);
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_EQ(stored("tk-cart"), "{}");
}

// The ties tell the rounding rules apart: 12.5 gives 13 and -2.5 gives -3, where rounding half to
// even would give 12 and -2. Negative shipping serves to bring the total below zero.
TEST_F(StoreOrder, PointsAreTheTotalRoundedHalfAwayFromZero) {
    const std::pair<double, std::int64_t> cases[] = {
        {2.5, 13},    // total 12.5
        {2.49, 12},   // total 12.49
        {-12.5, -3},  // total -2.5
        {0.0, 10},
    };
    for (const auto& [shipping, points] : cases) {
        // Each case starts with an empty history, so no points from the case before can bring a
        // discount.
        start("[]");
        runTask(store->addToCart("a"));
        const auto order = place(shipping);
        ASSERT_TRUE(order.has_value());
        EXPECT_EQ(order->discountPct, 0);
        EXPECT_EQ(order->total, 10.0 + shipping);
        EXPECT_EQ(order->pointsEarned, points) << order->total;
    }
}

// The discount follows from the points held before the order. The first order of 100 gets none and
// earns 100 points; the second gets 5 % off 10, so its total of 9.5 rounds up to 10 points.
TEST_F(StoreOrder, NextOrderIsDiscountedByTheTierTheLastOneReached) {
    start("[]");
    runTask(store->addToCart("a", 10));
    const auto first = place(0.0);
    runTask(store->addToCart("a", 1));
    const auto second = place(0.0, "Pickup");
    ASSERT_TRUE(first && second);

    EXPECT_EQ(first->discountPct, 0);
    EXPECT_EQ(first->pointsEarned, 100);
    EXPECT_EQ(second->discountPct, 5);
    EXPECT_EQ(second->discount, 0.5);
    EXPECT_EQ(second->total, 9.5);
    EXPECT_EQ(second->pointsEarned, 10);

    const auto orders = store->orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].shippingLabel, "Pickup");
    EXPECT_EQ(orders[1].shippingLabel, "Express");
    EXPECT_EQ(store->lifetimePoints(), 110);

    // The history survives a restart, newest first.
    const auto reloaded = loadedStore()->orders();
    ASSERT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded[0].shippingLabel, "Pickup");
    EXPECT_EQ(reloaded[1].pointsEarned, 100);
}

// The total is about ten times the largest 64-bit number, and the history already holds the
// maximum. Both the conversion to points and the sum must stop at kMax, since a signed overflow is
// undefined in C++.
TEST_F(StoreOrder, HugeTotalsSaturateThePoints) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    start(R"([{"id":"TK-1","pointsEarned":9223372036854775807}])");
    EXPECT_EQ(store->lifetimePoints(), kMax);
    runTask(store->addToCart("a", kMax));
    const auto order = place(0.0);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->pointsEarned, kMax);
    EXPECT_EQ(store->lifetimePoints(), kMax);
}

// Sums beyond the double range have no JSON form (they were written as null and read back as
// 0): such an order is not placed, and nothing changes.
TEST_F(StoreOrder, AnOrderWhoseAmountsAreNotFiniteIsNotPlaced) {
    // The tier begins at 0 points, so the 5 % discount applies from the first order and takes part
    // in the sums.
    const Json config = Json::parse(R"({"tiers":[{"id":"t","name":"T","min":0,"discount":5}],
                                        "shipping":[]})");
    struct Case {
        const char* name;
        const char* products;
        std::int64_t qty;
        double shipping;
    };
    for (
        const Case& c : {
            // 2 x 1e308 exceeds the largest double, about 1.8e308, and becomes infinity. In the
            // last case the two lines are plus and minus infinity, whose sum is not a number, so a
            // test for infinity alone would let it through.
            Case{"a line beyond the range", R"([{"slug":"a","name":"A","price":1e308}])", 2, 0.0},
            Case{"delivery beyond the range", R"([{"slug":"a","name":"A","price":1}])", 1,
                 std::numeric_limits<double>::infinity()},
            Case{
                "lines that cancel out to nothing",
                R"([{"slug":"a","name":"A","price":1e308},{"slug":"b","name":"B","price":-1e308}])",
                2, 0.0},
        }) {
        SCOPED_TRACE(c.name);
        start("[]");
        shop = Shop::parse(Json::parse(c.products), config);
        runTask(store->addToCart("a", c.qty));
        // Just one case sells "b"; in the others it would be an unknown slug in the cart.
        if (shop.bySlug("b")) runTask(store->addToCart("b", c.qty));
        // The cart was written by the adds above, so the optional has a value. Its exact text is
        // compared after the refused order.
        const std::string cartBefore = *stored("tk-cart");
        int announcements = 0;
        QObject::connect(store.get(), &ShopStore::changed, [&] { ++announcements; });

        EXPECT_EQ(runTask(store->placeOrder(shop, kAddress, "Express", c.shipping)), std::nullopt);
        EXPECT_EQ(announcements, 0);
        EXPECT_TRUE(store->orders().empty());
        EXPECT_EQ(stored("tk-orders"), "[]");
        EXPECT_EQ(stored("tk-cart"), cartBefore);
    }
}

}  // namespace
}  // namespace tk::testing
