// SPDX-License-Identifier: MIT
#pragma once
// A preferences file in a temporary folder for one test, with helpers to seed it and to read
// back what the store wrote.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "core/catalog.h"
#include "core/store.h"
#include "run_task.h"
#include "temp_dir.h"

namespace tk::testing {

using test::runTask;

class PrefsFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const;

    // Writes the preferences file holding these keys and texts, in this order.
    void seed(const std::vector<std::pair<std::string, std::string>>& values);
    // Writes the preferences file as the given raw text.
    void seedRaw(const std::string& text);

    // The text under `key` as it lies in the file on disk now; none when absent.
    std::optional<std::string> stored(const std::string& key) const;

    // A store whose preference store is opened on file().
    std::unique_ptr<ShopStore> makeStore() const;

    // A store that has loaded from file().
    std::unique_ptr<ShopStore> loadedStore() const;

private:
    test::TempDir _dir;
};

// The system clock in milliseconds since the epoch, the clock the store reads.
qint64 nowMillis();

// Products a (10.0), b (5.0), c (2.5, no emoji); tiers bronze 0 (0 %), silver 100 (5 %),
// gold 1000 (10 %).
Shop smallShop();

}  // namespace tk::testing
