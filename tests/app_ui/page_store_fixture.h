// SPDX-License-Identifier: MIT
#pragma once
// A real ShopStore on a preferences file of the test's own and a small catalogue, for the tests
// of the page states.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "ui/shell/shop_view.h"

namespace tk::test {

class PageStoreTest : public ::testing::Test {
protected:
    // Writes these keys and texts as the preferences file, then loads the store from it.
    void start(const std::vector<std::pair<std::string, std::string>>& values = {});

    // The text under `key` in the file on disk now; none when absent.
    std::optional<std::string> stored(const std::string& key) const;

    // Products a (10.0, 🔥), b (5.0, ☕), c (2.5, no emoji); tiers Bronze from 0 points (0 %),
    // Silver from 100 (5 %), Gold from 1000 (10 %); delivery: pickup (free), std (4.90),
    // express (9.90).
    static Shop smallShop();

    TempDir dir;
    std::unique_ptr<ShopStore> store;
    std::unique_ptr<ShopView> shop;
};

}  // namespace tk::test
