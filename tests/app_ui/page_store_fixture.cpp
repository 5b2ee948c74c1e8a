// SPDX-License-Identifier: MIT
#include "page_store_fixture.h"

#include "platform/prefs_store.h"

namespace tk::test {

using platform::PrefsStore;

// Seeds a preferences file in the test's own directory, loads a store from it and builds a view of
// a fixed catalogue. Reading a key back goes to the same file rather than through the store, so a
// test sees what reached the disk.
void PageStoreTest::start(const std::vector<std::pair<std::string, std::string>>& values) {
    Json object = Json::object();
    // Keys are passed without the prefix, which is added here; of two pairs with the same key the
    // later text wins.
    for (const auto& [key, text] : values) object[std::string(PrefsStore::kPrefix) + key] = text;
    // With no values this writes an empty object, {}.
    const auto file = dir.write("preferences.json", object.dump());
    // The path is captured by copy, so the opener stays valid after this method returns.
    store = std::make_unique<ShopStore>([file] { return PrefsStore::open(file); });
    runTask(store->load());
    shop = std::make_unique<ShopView>(smallShop());
}

std::optional<std::string> PageStoreTest::stored(const std::string& key) const {
    const Json object = Json::parse(readFile(dir.path() / "preferences.json"));
    const auto it = object.find(std::string(PrefsStore::kPrefix) + key);
    if (it == object.end()) return std::nullopt;
    // Throws if the value on disk is not a JSON string.
    return it->get<std::string>();
}

Shop PageStoreTest::smallShop() {
    // Price 5 is a JSON integer beside the decimals 10.0 and 2.5, so parsing meets both number
    // kinds.
    const Json products = Json::parse(R"([
        {"slug": "a", "name": "Apron", "emoji": "🔥", "price": 10.0},
        {"slug": "b", "name": "Beans", "emoji": "☕", "price": 5},
        {"slug": "c", "name": "Clamp", "price": 2.5}
    ])");
    const Json config = Json::parse(R"({
        "tiers": [
            {"id": "bronze", "name": "Bronze", "min": 0, "discount": 0},
            {"id": "silver", "name": "Silver", "min": 100, "discount": 5},
            {"id": "gold", "name": "Gold", "min": 1000, "discount": 10}
        ],
        "shipping": [
            {"id": "pickup", "label": "Store pick-up", "emoji": "🏪", "eta": "Today", "cost": 0},
            {"id": "std", "label": "Standard", "emoji": "📦", "eta": "3 days", "cost": 4.9},
            {"id": "express", "label": "Express", "emoji": "🚚", "eta": "1 day", "cost": 9.9}
        ]
    })");
    return Shop::parse(products, config);
}

}  // namespace tk::test
