// SPDX-License-Identifier: MIT
#pragma once
// A small catalogue and a loaded store on a temporary preferences file for the browsing tests.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "shop_view.h"
#include "store.h"
#include "temp_dir.h"

namespace tk::testing {

// Categories "Grill", "Coffee", "Flannel", "Empty" (no products) and "all", in this order.
// Grill: g1 (badge sale, old price) .. g5; Coffee: c1 (no badge, no blurb); Flannel: f1;
// "Misc" (not in the list): m1; "all": a1.
Shop browsingShop();

class BrowsingTest : public ::testing::Test {
protected:
    BrowsingTest();
    ~BrowsingTest() override;

    // The cart as stored in the preferences file once the pending writes are done, e.g.
    // {"g1":3}; none when nothing was stored within a few seconds.
    std::optional<std::string> storedCart(const std::string& expected);

    test::TempDir dir;
    ShopView shop{browsingShop()};
    std::unique_ptr<ShopStore> store;
};

// Runs the event loop until `flag()` turns false or `limit` passes; the time it took.
std::chrono::milliseconds timeUntilFalse(const std::function<bool()>& flag,
                                         std::chrono::milliseconds limit);

}  // namespace tk::testing
