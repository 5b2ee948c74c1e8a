// SPDX-License-Identifier: MIT
#include "loyalty_fixture.h"

#include "platform/prefs_store.h"
#include "run_task.h"

namespace tk::test {

// Builds what the loyalty tests run on: a shop with only its tiers filled in, and a store loaded
// from a preferences file written just before with one member's profile and orders.
Shop shopWithTiers(std::vector<Tier> tiers) {
    Shop shop;
    shop.tiers = std::move(tiers);
    return shop;
}

Shop tierShop() {
    return shopWithTiers(
        {{"bronze", "Bronze", 0, 0}, {"silver", "Silver", 500, 5}, {"gold", "Gold", 1500, 10}});
}

std::unique_ptr<ShopStore> loadedStore(const TempDir& folder, const SeededMember& member) {
    const std::string prefix(platform::PrefsStore::kPrefix);
    Json profile = Json::object();
    profile["name"] = member.name;
    profile["email"] = "";
    profile["card"] = member.card;
    profile["created"] = "2025-01-01T00:00:00.000Z";
    Json orders = Json::array();
    for (std::size_t i = 0; i < member.orderPoints.size(); ++i)
        orders.push_back(
            {{"id", "TK-" + std::to_string(i)}, {"pointsEarned", member.orderPoints[i]}});
    Json file = Json::object();
    // Profile and orders are stored as strings that hold JSON, so each is dumped here and then
    // escaped once more when the whole file is dumped.
    file[prefix + "tk-profile"] = profile.dump();
    file[prefix + "tk-orders"] = orders.dump();
    const auto path = folder.write("preferences.json", file.dump());

    auto store = std::make_unique<ShopStore>([path] { return platform::PrefsStore::open(path); });
    runTask(store->load());
    return store;
}

}  // namespace tk::test
