// SPDX-License-Identifier: MIT
// Loading the store from the preferences file, the profile, and the reset.
#include <functional>
#include <regex>

#include <QDateTime>

#include "prefs_file.h"

namespace tk::testing {
namespace {

using Entries = std::vector<std::pair<std::string, std::int64_t>>;

// Gives slug and quantity pairs in the order of the cart lines, so a comparison with Entries fails
// on a changed order as well as on a changed quantity.
Entries cartEntries(const ShopStore& store) {
    Entries entries;
    for (const CartLine& line : store.cartLines(smallShop()))
        entries.emplace_back(line.slug, line.qty);
    return entries;
}

// orders() leaves out orders that do not read, so the list can be shorter than the history has
// rows.
std::vector<std::string> orderIds(const ShopStore& store) {
    std::vector<std::string> ids;
    for (const Order& order : store.orders()) ids.push_back(order.id);
    return ids;
}

// Checks a profile the store has just made: a card of twelve digits, no name or email, and a UTC
// creation time between notBefore and now. notBefore is in milliseconds since the epoch; callers
// pass 0 when only the form and the upper bound matter.
void expectFreshProfile(const Profile& profile, qint64 notBefore) {
    EXPECT_TRUE(std::regex_match(profile.card, std::regex("[0-9]{12}"))) << profile.card;
    EXPECT_EQ(profile.name, "");
    EXPECT_EQ(profile.email, "");
    // The fraction may have three or six digits, and the time must end in Z. regex_match covers
    // the whole text, so anything before or after the time fails.
    EXPECT_TRUE(std::regex_match(profile.created,
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?Z)")))
        << profile.created;
    // Whole milliseconds: Qt would round a longer fraction.
    const QDateTime created = QDateTime::fromString(
        QString::fromStdString(profile.created.substr(0, 23) + "Z"), Qt::ISODateWithMs);
    // The first 23 characters reach exactly to the milliseconds, as in 2025-01-01T00:00:00.123.
    // Cutting rounds down to the unit of notBefore, so a profile made within the same millisecond
    // still passes.
    EXPECT_GE(created.toMSecsSinceEpoch(), notBefore);
    EXPECT_LE(created.toMSecsSinceEpoch(), nowMillis());
}

using StoreLoad = PrefsFileTest;

// Nothing is seeded here, so the load has to make the profile itself. It must write the profile
// first and announce afterwards; saveProfile works the other way round.
TEST_F(StoreLoad, FirstStartMakesAndStoresAProfileBeforeAnnouncing) {
    // Taken before the store exists, so it is a true lower bound for the creation time.
    const qint64 before = nowMillis();
    auto store = makeStore();
    std::vector<std::optional<std::string>> storedAtAnnouncement;
    // Reads the stored text inside the signal handler. A write that came after the announcement
    // would leave an empty optional or an older text here.
    QObject::connect(store.get(), &ShopStore::changed,
                     [&] { storedAtAnnouncement.push_back(stored("tk-profile")); });
    runTask(store->load());

    const Profile profile = store->profile();
    expectFreshProfile(profile, before);
    const std::string written = compactJson(profile.toJson());
    EXPECT_EQ(stored("tk-profile"), written);
    // Exactly one announcement is expected. The assertion stops the test before the next line
    // would index an empty vector.
    ASSERT_EQ(storedAtAnnouncement.size(), 1u);
    EXPECT_EQ(storedAtAnnouncement[0], written);
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_TRUE(store->orders().empty());

    // The next start reads the same profile back.
    EXPECT_EQ(compactJson(loadedStore()->profile().toJson()), written);
}

// Numbers are cut towards zero, so 1.9 becomes 1 and -2.7 becomes -2, and zero or negative
// quantities are kept. A single bad value empties the whole cart: in {"a":2,"b":"3"} the valid "a"
// is dropped too.
TEST_F(StoreLoad, CartKeepsOrderTruncatesAndFallsBackToEmptyAsAWhole) {
    // The keys c, a, b in the second case are out of alphabetical order on purpose: a sorted map
    // would give them back as a, b, c. 1e300 is a valid JSON number but lies far outside the
    // 64-bit range of a quantity.
    const std::pair<const char*, Entries> cases[] = {
        {R"({"a":2,"b":1.9})", {{"a", 2}, {"b", 1}}},
        {R"({"c":1,"a":-2.7,"b":0})", {{"c", 1}, {"a", -2}, {"b", 0}}},
        {R"({"a":2,"b":"3"})", {}},
        {R"({"a":2,"b":null})", {}},
        {R"({"a":1e300})", {}},
        {R"([["a",1]])", {}},
        {R"({"a":1)", {}},
        {"", {}},
    };
    for (const auto& [text, entries] : cases) {
        seed({{"tk-cart", text}});
        EXPECT_EQ(cartEntries(*loadedStore()), entries) << text;
        // Holds for the good carts as well: loading reads 1.9 as 1 but leaves the text 1.9 in
        // place.
        EXPECT_EQ(stored("tk-cart"), text) << "a bad cart stays stored until written";
    }
}

// The history's structure is read at start, each order when it is asked for. An order that
// does not read is one row of the history (shown as unreadable) and counts the points its
// "pointsEarned" gives; a text whose structure does not read is no history at all.
TEST_F(StoreLoad, OrdersSkipNonObjectsAndKeepTheRestBesideOneBadOrder) {
    // ids lists what orders() returns, rows also counts the unreadable orders, and points sums
    // over both. In the first case 1, "x" and null are not objects and make no row, so one row
    // remains. Points that are not a number count as 0, and 1.9 counts as 1.
    const struct {
        const char* text;
        std::vector<std::string> ids;  // the orders that read
        std::size_t rows;
        std::int64_t points;
    } cases[] = {
        {R"([1,"x",{"id":"TK-1"},null])", {"TK-1"}, 1, 0},
        {R"( [ {"id":"TK-2","pointsEarned":2} , {"id":"TK-1","pointsEarned":3} ] )",
         {"TK-2", "TK-1"}, 2, 5},
        // No id; a line without a price; a value that is not JSON; a name that is not text.
        {R"([{"id":"TK-2"},{"date":"2025-01-01T00:00:00.000Z","pointsEarned":7}])", {"TK-2"}, 2, 7},
        {R"([{"id":"TK-2","lines":[{"slug":"a","qty":1}]},{"id":"TK-1"}])", {"TK-1"}, 2, 0},
        {R"([{"id":"TK-3","pointsEarned":1},{"id":nope,"pointsEarned":4},{"id":"TK-1"}])",
         {"TK-3", "TK-1"}, 3, 5},
        {R"([{"id":5,"pointsEarned":"many"},{"id":"TK-1","pointsEarned":1.9}])", {"TK-1"}, 2, 1},
        // A repeated name takes its last value; an escaped name reads as written.
        {R"([{"id":"TK-1","pointsEarned":1,"pointsEarned":8},{"id":"TK-2","points\u0045arned":2}])",
         {"TK-1", "TK-2"}, 2, 10},
        // The structure does not read: no orders at all.
        {R"({"id":"TK-1"})", {}, 0, 0},
        {"not json", {}, 0, 0},
        {R"([{"id":"TK-1"},{"id":"TK-2"])", {}, 0, 0},
        {R"([{"id":"TK-1"} {"id":"TK-2"}])", {}, 0, 0},
        {R"([{"id":"TK-1"},{"id":"TK-2}])", {}, 0, 0},
        {R"([{"id":"TK-1"},])", {}, 0, 0},
        {R"([{"id":"TK-1"}] x)", {}, 0, 0},
        {R"([{"id" "TK-1"}])", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        seed({{"tk-orders", c.text}});
        // One store answers the three checks, so the ids, the rows and the points come from the
        // same load.
        const auto store = loadedStore();
        EXPECT_EQ(orderIds(*store), c.ids);
        // The row count includes orders that do not read, which is why it can exceed the number of
        // ids.
        EXPECT_EQ(store->orderHistory()->size(), c.rows);
        EXPECT_EQ(store->lifetimePoints(), c.points);
    }
}

// An order that does not read, deep in a long history, costs nothing else: a new order goes in
// front and every stored order, the bad one included, stays in the file as it was.
TEST_F(StoreLoad, ABadOrderDeepInTheHistoryLosesNothingWhenAnOrderIsPlaced) {
    std::string history = "[";
    // Counts down so that the newest order comes first, as in a real history. Order i therefore
    // sits at index 999 - i.
    for (int i = 999; i >= 0; --i) {
        if (i != 999) history += ',';
        // Order 7 has an array as its id, which makes it unreadable, but its pointsEarned is still
        // a plain number.
        history += i == 7 ? R"({"id":["not","text"],"pointsEarned":1})"
                          : R"({"id":"TK-)" + std::to_string(i) + R"(","pointsEarned":1})";
    }
    history += "]";
    seed({{"tk-orders", history}, {"tk-cart", R"({"a":1})"}});
    auto store = loadedStore();
    ASSERT_EQ(store->orderHistory()->size(), 1000u);
    EXPECT_EQ(store->orders().size(), 999u);
    // Order 7 is at index 999 - 7 = 992, and its neighbour TK-6 at 993 must still read.
    EXPECT_FALSE(store->orderHistory()->at(992).has_value());
    EXPECT_EQ(store->orderHistory()->at(993)->id, "TK-6");
    // 1000 orders of one point each, the unreadable one included.
    EXPECT_EQ(store->lifetimePoints(), 1000);

    const auto placed = runTask(store->placeOrder(smallShop(), {}, "Standard", 0.0));
    ASSERT_TRUE(placed && placed->stored);
    // substr(1) drops the old opening bracket, so the new order and a comma go in front of the
    // untouched remainder. The comparison is on text: parsing and rewriting the old orders would
    // fail as soon as one character changed.
    const std::string expected = "[" + compactJson(placed->order.toJson()) + "," + history.substr(1);
    EXPECT_EQ(stored("tk-orders"), expected);

    store = loadedStore();  // the next start
    // The new order moves the others one place back: TK-1 goes from 998 to 999 and the unreadable
    // order from 992 to 993.
    EXPECT_EQ(store->orderHistory()->size(), 1001u);
    EXPECT_EQ(store->orders().front().id, placed->order.id);
    EXPECT_EQ(store->orderHistory()->at(999)->id, "TK-1");
    EXPECT_FALSE(store->orderHistory()->at(993).has_value());
}

// An address value is kept as its JSON text, which is written by walking it level by level:
// a value nested this deep would run out of stack, so it counts as a bad stored value.
TEST_F(StoreLoad, StoredValuesNestedTooDeeplyFallBackWithoutCrashing) {
    // The brackets balance, so the text is well-formed JSON and its depth is the only thing wrong
    // with it.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    seed({{"tk-orders", R"([{"id":"TK-1","address":{"city":)" + deep + "}}]"},
          {"tk-cart", R"({"a":)" + deep + "}"}});
    auto store = loadedStore();
    EXPECT_TRUE(store->orders().empty());
    EXPECT_EQ(store->cartCount(), 0);
}

// The opener runs at the first need, and its result serves the later calls, a reset included.
TEST_F(StoreLoad, OpensThePreferenceStoreOnceAndKeepsIt) {
    int opened = 0;
    // The callback counts through a reference, so the counter is declared before the store and
    // outlives it. The path is held by value.
    ShopStore store([&opened, path = file()] {
        ++opened;
        return platform::PrefsStore::open(path);
    });
    runTask(store.load());
    runTask(store.addToCart("a"));
    runTask(store.saveProfile("Ann", ""));
    runTask(store.reset());
    runTask(store.addToCart("b"));
    EXPECT_EQ(opened, 1);
    // The reset dropped "a", so the later add starts from an empty cart instead of bringing the
    // old line back.
    EXPECT_EQ(stored("tk-cart"), R"({"b":1})");
}

// The creation time "x" is no date and still comes back as it is: reading a profile checks that
// its fields are text, not that the time makes sense.
TEST_F(StoreLoad, StoredProfileIsRead) {
    seed({{"tk-profile",
           R"({"name":"Ann","email":"ann@example.com","card":"000011112222","created":"x"})"}});
    const Profile profile = loadedStore()->profile();
    EXPECT_EQ(profile.name, "Ann");
    EXPECT_EQ(profile.email, "ann@example.com");
    EXPECT_EQ(profile.card, "000011112222");
    EXPECT_EQ(profile.created, "x");
    EXPECT_EQ(profile.prettyCard(), "0000 1111 2222");
}

// The three texts fail in different ways: no JSON, a card that is a number, and an array in place
// of an object. Since the made profile is not saved, the next start finds the same bad text and
// makes another one.
TEST_F(StoreLoad, UnreadableProfileGivesANewCardEachStartAndWritesNothing) {
    for (const char* text : {"not json", R"({"card":123})", R"(["Ann"])"}) {
        seed({{"tk-profile", text}, {"tk-cart", R"({"a":1})"}});
        // The whole file is compared, not just the profile, so rewriting the cart during the load
        // would fail too.
        const std::string seeded = test::readFile(file());
        const auto first = loadedStore()->profile();
        const auto second = loadedStore()->profile();
        expectFreshProfile(first, 0);
        expectFreshProfile(second, 0);
        EXPECT_NE(first.card, second.card) << text;
        EXPECT_EQ(test::readFile(file()), seeded) << text;
    }
}

// Here the file itself is valid JSON, but the values under the keys are a number, an array and an
// object where text is expected. seedRaw is used because the keys are written with their prefix
// and the values are not strings.
TEST_F(StoreLoad, StoredValuesThatAreNotTextFallBackLikeBadText) {
    seedRaw(R"({"tkprefs.tk-cart":5,"tkprefs.tk-orders":[1],"tkprefs.tk-profile":{"name":"x"}})");
    auto store = loadedStore();
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_TRUE(store->orders().empty());
    expectFreshProfile(store->profile(), 0);
}

// The file ends in the middle of its JSON, so it cannot be opened at all. That differs from a bad
// value under one key, which falls back quietly: here the load throws, and listeners hear nothing.
TEST_F(StoreLoad, UnopenablePreferencesFileFailsTheLoad) {
    seedRaw("{\"tkprefs.tk-cart\":");
    auto store = makeStore();
    int announcements = 0;
    QObject::connect(store.get(), &ShopStore::changed, [&] { ++announcements; });
    EXPECT_ANY_THROW(runTask(store->load()));
    EXPECT_EQ(announcements, 0);
}

// profile() must give something even before the load, so the store makes a temporary one in
// memory. The load has to replace it with the stored profile and must not write it over the
// customer's card.
TEST_F(StoreLoad, ProfileMadeBeforeTheLoadIsNotSavedAndGetsReplaced) {
    seed({{"tk-cart", R"({"b":1})"}, {"tk-profile", R"({"card":"111122223333"})"}});
    auto store = makeStore();
    EXPECT_EQ(store->profile().card.size(), 12u);
    // The stored cart has one item, but it does not show before the load.
    EXPECT_EQ(store->cartCount(), 0);
    runTask(store->load());
    EXPECT_EQ(stored("tk-profile"), R"({"card":"111122223333"})");
    EXPECT_EQ(store->profile().card, "111122223333");
    EXPECT_EQ(cartEntries(*store), (Entries{{"b", 1}}));
}

// The new name is visible in memory when the signal comes, while the file still holds the old
// text. A listener must therefore read the store and not the file.
TEST_F(StoreLoad, SaveProfileAnnouncesBeforeWritingAndKeepsTheCard) {
    seed({{"tk-profile", R"({"name":"","email":"","card":"111122223333","created":"c"})"}});
    auto store = loadedStore();
    std::vector<std::optional<std::string>> storedAtAnnouncement;
    std::vector<std::string> nameAtAnnouncement;
    QObject::connect(store.get(), &ShopStore::changed, [&] {
        storedAtAnnouncement.push_back(stored("tk-profile"));
        nameAtAnnouncement.push_back(store->profile().name);
    });
    runTask(store->saveProfile("Ann", "ann@example.com"));

    // Comparing the whole vector also checks that there was exactly one announcement.
    EXPECT_EQ(storedAtAnnouncement,
              (std::vector<std::optional<std::string>>{
                  R"({"name":"","email":"","card":"111122223333","created":"c"})"}));
    EXPECT_EQ(nameAtAnnouncement, std::vector<std::string>{"Ann"});
    EXPECT_EQ(stored("tk-profile"),
              R"({"name":"Ann","email":"ann@example.com","card":"111122223333","created":"c"})");
}

// Without a load, saveProfile has to open the preferences and make the card and creation time
// itself. What it writes must match the profile it keeps in memory.
TEST_F(StoreLoad, SaveProfileWithoutALoadMakesTheProfile) {
    const qint64 before = nowMillis();
    auto store = makeStore();
    runTask(store->saveProfile("Bo", "bo@example.com"));
    const Profile profile = store->profile();
    EXPECT_EQ(profile.name, "Bo");
    EXPECT_EQ(stored("tk-profile"), compactJson(profile.toJson()));
    Profile unnamed = profile;
    // expectFreshProfile wants an empty name and email, so both are blanked in a copy; the card
    // and the time are then checked as made.
    unnamed.name = unnamed.email = "";
    expectFreshProfile(unnamed, before);
}

// The cache keys share the "tk-" beginning with the wiped ones, so the reset must remove keys by
// name and not by that prefix.
TEST_F(StoreLoad, ResetWipesCartOrdersAndProfileButKeepsTheCache) {
    const std::string oldProfile = R"({"name":"Ann","email":"a@b.fi","card":"111122223333"})";
    seed({{"tk-cache-products.json", "[]"},
          {"tk-cart", R"({"a":2})"},
          {"tk-orders", R"([{"id":"TK-1","pointsEarned":500}])"},
          {"tk-profile", oldProfile},
          {"tk-cache-config.json", R"({"tiers":[]})"}});
    auto store = loadedStore();
    ASSERT_EQ(store->lifetimePoints(), 500);

    struct Seen {
        std::optional<std::string> cart, orders, profile;
        std::int64_t count;
    };
    std::vector<Seen> seen;
    // Takes the file and the memory state at the same moment, inside the signal, to show that they
    // already agree.
    QObject::connect(store.get(), &ShopStore::changed, [&] {
        seen.push_back(
            {stored("tk-cart"), stored("tk-orders"), stored("tk-profile"), store->cartCount()});
    });
    runTask(store->reset());

    const Profile profile = store->profile();
    EXPECT_NE(profile.card, "111122223333");
    expectFreshProfile(profile, 0);
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_TRUE(store->orders().empty());
    EXPECT_EQ(store->lifetimePoints(), 0);

    const std::string newProfile = compactJson(profile.toJson());
    ASSERT_EQ(seen.size(), 1u);  // once, when the storage work is done
    // The key is gone, which differs from the "{}" that placing an order leaves behind.
    EXPECT_EQ(seen[0].cart, std::nullopt);
    EXPECT_EQ(seen[0].orders, std::nullopt);
    EXPECT_EQ(seen[0].profile, newProfile);
    EXPECT_EQ(seen[0].count, 0);
    EXPECT_EQ(stored("tk-cache-products.json"), "[]");
    EXPECT_EQ(stored("tk-cache-config.json"), R"({"tiers":[]})");
}

// Drops the result of placeOrder so that it fits the function type of the racers below. The task
// is taken by value and so lives in this coroutine's frame until it has finished.
QCoro::Task<> withoutResult(QCoro::Task<std::optional<PlacedOrder>> task) {
    co_await std::move(task);
}

// A change made while the reset removes the keys writes its key back; the reset still ends
// with no cart and no orders, in memory and in the file alike.
TEST_F(StoreLoad, ResetWinsOverChangesMadeWhileItRuns) {
    // The "place" racer holds this shop by reference, so it must outlive the tasks started in the
    // loop.
    const Shop shop = smallShop();
    const std::vector<std::pair<const char*, std::function<QCoro::Task<>(ShopStore&)>>> racers = {
        {"add", [](ShopStore& store) { return store.addToCart("b"); }},
        {"set", [](ShopStore& store) { return store.setQty("a", 5); }},
        {"place",
         [&shop](ShopStore& store) {
             return withoutResult(store.placeOrder(shop, {{"name", "Ann"}}, "Standard", 4.9));
         }},
    };
    for (const auto& [name, race] : racers) {
        SCOPED_TRACE(name);
        // Each racer starts from the same stored state, with a line "a" for setQty to change and
        // for placeOrder to sell.
        seed({{"tk-cart", R"({"a":2})"},
              {"tk-orders", R"([{"id":"TK-1","pointsEarned":500}])"},
              {"tk-profile", R"({"card":"111122223333"})"}});
        auto store = loadedStore();

        // QCoro starts a coroutine at the call and runs it to its first wait. The reset is
        // therefore under way when the racer begins, and both are in progress before either is
        // waited for.
        auto resetting = store->reset();
        auto racing = race(*store);
        runTask(std::move(racing));
        runTask(std::move(resetting));

        EXPECT_EQ(store->cartCount(), 0);
        EXPECT_TRUE(store->orders().empty());
        EXPECT_EQ(stored("tk-cart"), std::nullopt);
        EXPECT_EQ(stored("tk-orders"), std::nullopt);
        EXPECT_EQ(stored("tk-profile"), compactJson(store->profile().toJson()));
        // A fresh store reads the file again, so a cart written back late would show up here.
        EXPECT_EQ(loadedStore()->cartCount(), 0);
    }
}

}  // namespace
}  // namespace tk::testing
