// SPDX-License-Identifier: MIT
#include "prefs_file.h"

#include <chrono>

#include "platform/prefs_store.h"

namespace tk::testing {

using platform::PrefsStore;

// Only names the path; the file does not exist until a test seeds it or a store writes it.
std::filesystem::path PrefsFileTest::file() const {
    return _dir.path() / "preferences.json";
}

// Each text is stored as a JSON string, not as nested JSON, so stored() gives back the same
// characters.
void PrefsFileTest::seed(const std::vector<std::pair<std::string, std::string>>& values) {
    Json object = Json::object();
    for (const auto& [key, text] : values) object[std::string(PrefsStore::kPrefix) + key] = text;
    seedRaw(object.dump());
}

void PrefsFileTest::seedRaw(const std::string& text) {
    _dir.write("preferences.json", text);
}

// Reads the disk anew on each call and asks no store, so a test can compare what a store holds in
// memory with what it has written.
std::optional<std::string> PrefsFileTest::stored(const std::string& key) const {
    if (!std::filesystem::exists(file())) return std::nullopt;
    const Json object = Json::parse(test::readFile(file()));
    const auto it = object.find(std::string(PrefsStore::kPrefix) + key);
    if (it == object.end()) return std::nullopt;
    return it->get<std::string>();
}

// The path is captured by value, so the opener does not depend on the fixture. The store has
// loaded nothing yet.
std::unique_ptr<ShopStore> PrefsFileTest::makeStore() const {
    return std::make_unique<ShopStore>([path = file()] { return PrefsStore::open(path); });
}

std::unique_ptr<ShopStore> PrefsFileTest::loadedStore() const {
    auto store = makeStore();
    runTask(store->load());
    return store;
}

// Rounds down to the whole millisecond.
qint64 nowMillis() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now())
        .time_since_epoch()
        .count();
}

// The prices are exact in binary, so tests can compare their sums with ==. The shipping cost of
// 4.9 is not.
Shop smallShop() {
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
        "shipping": [{"id": "std", "label": "Standard", "cost": 4.9}]
    })");
    return Shop::parse(products, config);
}

}  // namespace tk::testing
