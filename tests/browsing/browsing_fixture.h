// SPDX-License-Identifier: MIT
#pragma once
// A small catalogue and a loaded store on a temporary preferences file for the browsing tests.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "core/store.h"
#include "temp_dir.h"
#include "timer_slack.h"
#include "ui/shell/shop_view.h"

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

using test::kTimerSlack;

// Runs the event loop until `flag()` turns false or `limit` more passes; the time from the
// start of `sincePress` (started just before the press) to the moment it was seen false.
std::chrono::milliseconds timeWhenFalse(const QElapsedTimer& sincePress,
                                        const std::function<bool()>& flag,
                                        std::chrono::milliseconds limit);

}  // namespace tk::testing
