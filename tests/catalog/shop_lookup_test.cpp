// SPDX-License-Identifier: MIT
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalog.h"

namespace {

using tk::Product;
using tk::Shop;
using tk::Tier;

// Checks how a shop finds a product by slug, lists products related to one, and picks the current
// and next tier for a number of points. The helpers fill the records directly, so no JSON parsing
// is involved. The product tests share one list whose order decides their results, while the tier
// tests build a shop from a bare list of thresholds and compare both tier lookups for the same
// points.
Product productRecord(std::string slug, std::string category) {
    Product p;
    p.slug = std::move(slug);
    p.name = p.slug;
    p.category = std::move(category);
    return p;
}

// List order is kept, because the tier lookups depend on it. Ids come from the threshold, so 0 and
// 100 give "t0" and "t100", and equal thresholds give equal ids.
Shop shopWithTiers(const std::vector<std::int64_t>& mins) {
    Shop shop;
    for (const std::int64_t min : mins) {
        shop.tiers.push_back(Tier{"t" + std::to_string(min), "T", min, 0});
    }
    return shop;
}

std::vector<std::string> slugs(const std::vector<const Product*>& products) {
    std::vector<std::string> result;
    for (const Product* p : products) result.push_back(p->slug);
    return result;
}

class ShopLookupTest : public testing::Test {
protected:
    void SetUp() override {
        // The tests refer to these by index, so an insertion shifts their expectations. The slug
        // "mug" occurs twice, and six Grill products leave five others for each, more than the
        // three that are returned.
        shop.products = {
            productRecord("grill-a", "Grill"),   productRecord("mug", "Coffee"),
            productRecord("grill-b", "Grill"),   productRecord("Grill-C", "Grill"),
            productRecord("shirt", "Flannel"),   productRecord("grill-d", "Grill"),
            productRecord("grill-e", "Grill"),   productRecord("grill-f", "Grill"),
            productRecord("mug", "Toys")};
    }
    Shop shop;
};

TEST_F(ShopLookupTest, BySlugFindsTheFirstExactMatch) {
    ASSERT_NE(shop.bySlug("mug"), nullptr);
    // Comparing addresses shows that the result points into the shop's own list, at index 1 and
    // not at the second "mug" at index 8.
    EXPECT_EQ(shop.bySlug("mug"), &shop.products[1]);
    EXPECT_EQ(shop.bySlug("Grill-C"), &shop.products[3]);
    EXPECT_EQ(shop.bySlug("grill-c"), nullptr);
    EXPECT_EQ(shop.bySlug("grill"), nullptr);
    EXPECT_EQ(shop.bySlug(""), nullptr);
}

TEST_F(ShopLookupTest, RelatedKeepsTheFirstThreeOthersOfTheCategory) {
    EXPECT_EQ(slugs(shop.related(shop.products[0])),
              (std::vector<std::string>{"grill-b", "Grill-C", "grill-d"}));
    // Grill-C would itself be among the first three, so it is left out and grill-d moves up.
    EXPECT_EQ(slugs(shop.related(shop.products[3])),
              (std::vector<std::string>{"grill-a", "grill-b", "grill-d"}));
    EXPECT_EQ(slugs(shop.related(shop.products[7])),
              (std::vector<std::string>{"grill-a", "grill-b", "Grill-C"}));
}

TEST_F(ShopLookupTest, RelatedOfAProductAloneInItsCategoryIsEmpty) {
    EXPECT_TRUE(shop.related(shop.products[4]).empty());
    // The product asked about need not belong to the shop.
    EXPECT_TRUE(shop.related(productRecord("lamp", "Lamps")).empty());
}

struct TierCase {
    std::vector<std::int64_t> mins;
    std::int64_t points;
    std::int64_t currentMin;
    std::optional<std::int64_t> nextMin;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the namespace of
// TierCase.
void PrintTo(const TierCase& c, std::ostream* os) {
    *os << "points " << c.points << " over " << testing::PrintToString(c.mins);
}

class TierLookupTest : public testing::TestWithParam<TierCase> {};

TEST_P(TierLookupTest, PicksCurrentAndNextTier) {
    const TierCase& c = GetParam();
    const Shop shop = shopWithTiers(c.mins);
    EXPECT_EQ(shop.tierFor(c.points).min, c.currentMin);
    const Tier* next = shop.nextTierFor(c.points);
    // A null pointer means that no tier lies above the points; it becomes nullopt to compare with
    // the case.
    EXPECT_EQ(next ? std::optional(next->min) : std::nullopt, c.nextMin);
}

// With thresholds 0, 300, 100 and 150 points, the last reached in the list is 100 and the first
// above is 300. With -5 points nothing is reached, so the first tier, 0, is both current and next.
INSTANTIATE_TEST_SUITE_P(
    Cases, TierLookupTest,
    testing::Values(TierCase{{0, 100, 300}, 0, 0, 100}, TierCase{{0, 100, 300}, 99, 0, 100},
                    TierCase{{0, 100, 300}, 100, 100, 300}, TierCase{{0, 100, 300}, 299, 100, 300},
                    TierCase{{0, 100, 300}, 300, 300, std::nullopt},
                    TierCase{{0, 100, 300}, 5000, 300, std::nullopt},
                    TierCase{{0, 100, 300}, -5, 0, 0},
                    // The first tier also when its own threshold is not reached.
                    TierCase{{50, 100}, 20, 50, 50}, TierCase{{50, 100}, 50, 50, 100},
                    // List order, not threshold order, decides.
                    TierCase{{0, 300, 100}, 350, 100, std::nullopt},
                    TierCase{{0, 300, 100}, 150, 100, 300}, TierCase{{0, 300, 100}, 50, 0, 300},
                    TierCase{{0}, 1000000, 0, std::nullopt}));

TEST(TierLookup, EqualThresholdsPickTheLastReachedAndTheFirstAbove) {
    Shop shop = shopWithTiers({0, 100, 100});
    shop.tiers[1].id = "first-100";
    shop.tiers[2].id = "second-100";
    // At 100 points both equal tiers are reached and the later one wins; at 99 both are still
    // above and the earlier one wins.
    EXPECT_EQ(shop.tierFor(100).id, "second-100");
    EXPECT_EQ(shop.nextTierFor(99)->id, "first-100");
}

TEST(TierLookup, ShopWithoutTiersHasNoCurrentTier) {
    const Shop shop;
    // Without tiers there is no first one to fall back on, so the current tier throws, while a
    // missing next tier is an ordinary null.
    EXPECT_THROW(shop.tierFor(0), std::logic_error);
    EXPECT_EQ(shop.nextTierFor(0), nullptr);
}

}  // namespace
