// SPDX-License-Identifier: MIT
// The shipped sample catalogue must stay loadable and make a complete demo.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/catalog.h"

namespace {

using tk::Json;

// Reads one file of the directory that the build passes in as a macro. A file that cannot be
// opened throws with its path, and an empty or malformed one throws from Json::parse, so a broken
// catalogue cannot pass as an empty one.
Json readDocument(const std::string& name) {
    const std::string path = std::string(TOVOKESTA_SAMPLE_CATALOG_DIR) + "/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return Json::parse(text.str());
}

// The catalogue is parsed once and shared by all tests of the suite. They must only read it, or
// their results would depend on the order they run in.
class SampleCatalogTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        shop = tk::Shop::parse(readDocument("products.json"), readDocument("config.json"));
    }
    static inline tk::Shop shop;
};

TEST_F(SampleCatalogTest, ProductsSpreadOverTheFourCategories) {
    EXPECT_EQ(shop.categories.size(), 4u);
    EXPECT_GE(shop.products.size(), 12u);
    std::set<std::string> slugs;
    for (const tk::Product& p : shop.products) {
        // insert reports false in `second` when the slug is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(slugs.insert(p.slug).second) << "duplicate slug " << p.slug;
        EXPECT_NE(std::find(shop.categories.begin(), shop.categories.end(), p.category),
                  shop.categories.end())
            << p.slug << " has an unknown category";
        EXPECT_GT(p.price, 0.0) << p.slug;
        // An old price is optional, but where present it must be higher than the current one, so
        // that it shows a real reduction.
        if (p.oldPrice) {
            EXPECT_GT(*p.oldPrice, p.price) << p.slug;
        }
    }
    // Four categories with three products each make twelve, the minimum checked above. This loop
    // also catches an uneven spread, such as nine products in one category and one in each of the
    // others.
    for (const std::string& category : shop.categories) {
        EXPECT_GE(std::count_if(shop.products.begin(), shop.products.end(),
                                [&](const tk::Product& p) { return p.category == category; }),
                  3)
            << category;
    }
}

TEST_F(SampleCatalogTest, ShowsEveryKindOfBadgeAndTheDefaultPicture) {
    std::set<std::string> badges;
    for (const tk::Product& p : shop.products) {
        if (p.badge) badges.insert(*p.badge);
    }
    EXPECT_TRUE(badges.count("sale"));
    EXPECT_TRUE(badges.count("new"));
    // Besides "sale" and "new" a third kind is needed, but its name is left open so that the
    // catalogue may choose it.
    EXPECT_GE(badges.size(), 3u);
    EXPECT_TRUE(std::any_of(shop.products.begin(), shop.products.end(), [](const tk::Product& p) {
        return p.emoji == tk::kDefaultProductEmoji;
    }));
    // Without this, the old-price check of the first test could pass without ever comparing a
    // price.
    EXPECT_TRUE(std::any_of(shop.products.begin(), shop.products.end(),
                            [](const tk::Product& p) { return p.oldPrice.has_value(); }));
}

TEST_F(SampleCatalogTest, HasBronzeSilverAndGoldTiers) {
    // Has to be an ASSERT: the loop below indexes three tiers and would read past the end of a
    // shorter list.
    ASSERT_EQ(shop.tiers.size(), 3u);
    // The order counts, as tiers are compared by position, here by rising minimum. Comparing field
    // by field makes a failure show which value differs.
    const tk::Tier expected[] = {
        {"bronze", "Bronze", 0, 0}, {"silver", "Silver", 500, 5}, {"gold", "Gold", 1500, 10}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shop.tiers[i].id, expected[i].id);
        EXPECT_EQ(shop.tiers[i].name, expected[i].name);
        EXPECT_EQ(shop.tiers[i].min, expected[i].min);
        EXPECT_EQ(shop.tiers[i].discount, expected[i].discount);
    }
}

TEST_F(SampleCatalogTest, OffersAtLeastThreeDeliveryOptionsOneOfThemFree) {
    // A lower bound, so options can be added without touching the test.
    EXPECT_GE(shop.shipping.size(), 3u);
    // Free means a cost of exactly zero; 0.01 would not count.
    EXPECT_TRUE(std::any_of(shop.shipping.begin(), shop.shipping.end(),
                            [](const tk::ShipOption& o) { return o.cost == 0.0; }));
    for (const tk::ShipOption& option : shop.shipping) {
        EXPECT_FALSE(option.eta.empty()) << option.id;
    }
}

}  // namespace
