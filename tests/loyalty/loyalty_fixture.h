// SPDX-License-Identifier: MIT
#pragma once
// A small catalogue with the bronze, silver and gold tiers and a store loaded from a
// preferences file that a test seeds with a profile and orders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/store.h"
#include "temp_dir.h"

namespace tk::test {

// Tiers bronze 0 (0 %), silver 500 (5 %), gold 1500 (10 %), named Bronze, Silver and Gold.
Shop tierShop();
Shop shopWithTiers(std::vector<Tier> tiers);

struct SeededMember {
    std::string name;
    std::string card = "004217913358";
    // One stored order per entry, earning that many points.
    std::vector<std::int64_t> orderPoints;
};

// A store whose preference store lives in `folder`, loaded from a file holding `member`.
std::unique_ptr<ShopStore> loadedStore(const TempDir& folder, const SeededMember& member);

}  // namespace tk::test
