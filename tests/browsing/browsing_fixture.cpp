// SPDX-License-Identifier: MIT
#include "browsing_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include "platform/prefs_store.h"
#include "run_task.h"

namespace tk::testing {

// Sets up what the browsing tests share: a small shop parsed from JSON, a store over a preferences
// file in a temporary directory, and two waits that keep the event loop running. The store is
// loaded before a test body starts, and its cart is checked by reading the file itself, which
// shows that a write really reached the disk.
Shop browsingShop() {
    const Json products = Json::parse(R"([
        {"slug": "g1", "name": "Grill One", "category": "Grill", "emoji": "🔥",
         "blurb": "Hot.", "price": 19.5, "oldPrice": 24.0, "badge": "sale"},
        {"slug": "c1", "name": "Coffee One", "category": "Coffee", "price": 5},
        {"slug": "g2", "name": "Grill Two", "category": "Grill", "price": 2},
        {"slug": "m1", "name": "Misc One", "category": "Misc", "price": 1},
        {"slug": "g3", "name": "Grill Three", "category": "Grill", "price": 3},
        {"slug": "f1", "name": "Flannel One", "category": "Flannel", "price": 30},
        {"slug": "g4", "name": "Grill Four", "category": "Grill", "price": 4},
        {"slug": "a1", "name": "All One", "category": "all", "price": 7},
        {"slug": "g5", "name": "Grill Five", "category": "Grill", "price": 5}
    ])");
    const Json config = Json::parse(R"({
        "categories": ["Grill", "Coffee", "Flannel", "Empty", "all"],
        "tiers": [{"id": "bronze", "name": "Bronze", "min": 0, "discount": 0}],
        "shipping": [{"id": "std", "label": "Standard", "cost": 4.9}]
    })");
    return Shop::parse(products, config);
}

// The path is built from dir, so dir has to stay declared before store in the class.
BrowsingTest::BrowsingTest()
    : store(std::make_unique<ShopStore>(
          [path = dir.path() / "preferences.json"] { return platform::PrefsStore::open(path); })) {
    // Loaded, as in the app: the store then writes through one opened preference store.
    test::runTask(store->load());
}

BrowsingTest::~BrowsingTest() {
    // Let the last cart write finish before the store goes.
    QTest::qWait(50);
}

std::optional<std::string> BrowsingTest::storedCart(const std::string& expected) {
    const auto file = dir.path() / "preferences.json";
    // Keeps the last cart seen, so after a timeout the caller's comparison shows what was stored
    // instead of just failing.
    std::optional<std::string> cart;
    (void)QTest::qWaitFor(
        [&] {
            if (!std::filesystem::exists(file)) return false;
            // Parsing without exceptions turns a file caught half-written into a value that is no
            // object, and the next poll tries again.
            const Json object = Json::parse(test::readFile(file), nullptr, false);
            const auto key = std::string(platform::PrefsStore::kPrefix) + "tk-cart";
            if (!object.is_object() || !object.contains(key)) return false;
            // The cart is a string that itself holds JSON and is compared as text, so spacing and
            // key order count.
            cart = object[key].get<std::string>();
            return cart == expected;
        },
        5000);
    return cart;
}

std::chrono::milliseconds timeWhenFalse(const QElapsedTimer& sincePress,
                                        const std::function<bool()>& flag,
                                        std::chrono::milliseconds limit) {
    (void)QTest::qWaitFor([&] { return !flag(); }, int(limit.count()));
    // Taken after the wait whether or not the flag fell, so a timeout shows up as a long time.
    return std::chrono::milliseconds(sincePress.elapsed());
}

}  // namespace tk::testing
