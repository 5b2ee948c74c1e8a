// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalog.h"

namespace {

using tk::Json;
using tk::JsonFieldError;
using tk::Shop;

// A configuration with one tier and one delivery option, to which tests add or replace keys.
Json minimalConfig() {
    // This parses as it stands, so a test that changes one key knows that a failure comes from
    // that key.
    return Json::parse(R"({
        "tiers": [{"id": "bronze", "name": "Bronze", "min": 0, "discount": 0}],
        "shipping": [{"id": "std", "label": "Standard", "cost": 4.9}]
    })");
}

// Fills the three required fields and always sets a category, even an empty one. A product that
// lacks the key has to be written out by hand.
Json product(const std::string& slug, const std::string& category) {
    return Json{{"slug", slug}, {"name", slug}, {"category", category}, {"price", 1}};
}

std::vector<std::string> slugs(const Shop& shop) {
    std::vector<std::string> result;
    for (const auto& p : shop.products) result.push_back(p.slug);
    return result;
}

TEST(ShopParse, ReadsEveryProductField) {
    // The "stock" key has no expectation below; it shows that an additional key does not stop the
    // parse. The whole number 129 has to arrive as a floating-point price.
    const Json products = Json::parse(R"([{
        "slug": "ember-grill", "name": "Ember Grill", "category": "Grill", "emoji": "🔥",
        "blurb": "Hot.", "price": 129, "oldPrice": 149.5, "badge": "sale", "stock": 3
    }])");
    const Shop shop = Shop::parse(products, minimalConfig());
    ASSERT_EQ(shop.products.size(), 1u);
    const tk::Product& p = shop.products[0];
    EXPECT_EQ(p.slug, "ember-grill");
    EXPECT_EQ(p.name, "Ember Grill");
    EXPECT_EQ(p.category, "Grill");
    EXPECT_EQ(p.emoji, "🔥");
    EXPECT_EQ(p.blurb, "Hot.");
    EXPECT_EQ(p.price, 129.0);
    EXPECT_EQ(p.oldPrice, 149.5);
    EXPECT_EQ(p.badge, "sale");
}

TEST(ShopParse, MissingOrNullOptionalProductFieldsTakeTheirDefaults) {
    // The first text leaves the optional keys out and the second sets them to null; both must give
    // the same product. Slug, name and price stay, since they have no default.
    for (const char* text : {R"([{"slug": "a", "name": "A", "price": 2.5}])",
                             R"([{"slug": "a", "name": "A", "price": 2.5, "category": null,
                                  "emoji": null, "blurb": null, "oldPrice": null,
                                  "badge": null}])"}) {
        const Shop shop = Shop::parse(Json::parse(text), minimalConfig());
        ASSERT_EQ(shop.products.size(), 1u) << text;
        const tk::Product& p = shop.products[0];
        EXPECT_EQ(p.category, "");
        EXPECT_EQ(p.emoji, "🛍️");
        // Repeats the check in bytes, because the trailing U+FE0F is invisible in the literal
        // above and an editor could drop it unnoticed.
        EXPECT_EQ(p.emoji, "\xF0\x9F\x9B\x8D\xEF\xB8\x8F");  // U+1F6CD U+FE0F
        EXPECT_EQ(p.blurb, "");
        EXPECT_EQ(p.price, 2.5);
        EXPECT_EQ(p.oldPrice, std::nullopt);
        EXPECT_EQ(p.badge, std::nullopt);
    }
}

TEST(ShopParse, SkipsProductElementsThatAreNotObjects) {
    // Five of the seven elements are not objects and are dropped without an error. The two
    // products keep their relative order.
    const Json products = Json::parse(R"([7, "x", {"slug": "a", "name": "A", "price": 1},
        null, [], true, {"slug": "b", "name": "B", "price": 2}])");
    EXPECT_EQ(slugs(Shop::parse(products, minimalConfig())), (std::vector<std::string>{"a", "b"}));
}

class BrokenProductTest : public testing::TestWithParam<const char*> {};

TEST_P(BrokenProductTest, FailsTheWholeParse) {
    // The broken product stands between two good ones, so the throw proves that a faulty object is
    // not skipped the way a non-object element is.
    const Json products = Json::array(
        {product("fine", "Coffee"), Json::parse(GetParam()), product("after", "Coffee")});
    EXPECT_THROW(Shop::parse(products, minimalConfig()), JsonFieldError);
}

// Slug, name and price fail when missing, null or of another type. The optional fields accept a
// missing key or null, as tested above, but still fail on a wrong type. A boolean does not count
// as a number for the price.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenProductTest,
    testing::Values(R"({"slug": "a", "name": "A"})",                              // no price
                    R"({"slug": "a", "name": "A", "price": null})",               // null price
                    R"({"slug": "a", "name": "A", "price": "12"})",               // text price
                    R"({"name": "A", "price": 1})",                               // no slug
                    R"({"slug": null, "name": "A", "price": 1})",                 // null slug
                    R"({"slug": "a", "price": 1})",                               // no name
                    R"({"slug": "a", "name": 3, "price": 1})",                    // number name
                    R"({"slug": "a", "name": "A", "price": 1, "category": 5})",   // number category
                    R"({"slug": "a", "name": "A", "price": 1, "emoji": false})",  // boolean emoji
                    R"({"slug": "a", "name": "A", "price": 1, "blurb": ["x"]})",  // array blurb
                    R"({"slug": "a", "name": "A", "price": 1, "badge": 1})",      // number badge
                    R"({"slug": "a", "name": "A", "price": 1, "oldPrice": "9"})",  // text oldPrice
                    R"({"slug": "a", "name": "A", "price": true})"));              // boolean price

TEST(ShopParse, RejectsDocumentsOfTheWrongShape) {
    const Json products = Json::array({product("a", "Coffee")});
    // An empty object or null does not pass for an empty product list. The configuration is valid
    // here, so the error can only come from the products.
    EXPECT_THROW(Shop::parse(Json::object(), minimalConfig()), JsonFieldError);
    EXPECT_THROW(Shop::parse(Json(nullptr), minimalConfig()), JsonFieldError);
    // Now the products are valid and the configuration is the wrong part: it has to be an object.
    EXPECT_THROW(Shop::parse(products, Json::array()), JsonFieldError);
    EXPECT_THROW(Shop::parse(products, Json("config")), JsonFieldError);
}

TEST(ShopParseCategories, DerivedFromProductsInFirstAppearanceOrderWhenMissingOrNull) {
    // Product "d" has no category key. It counts as the empty category and takes its own place in
    // the derived list.
    Json products =
        Json::array({product("a", "Coffee"), product("b", "Grill"), product("c", "Coffee"),
                     Json{{"slug", "d"}, {"name", "D"}, {"price", 1}}, product("e", "Flannel"),
                     product("f", "Grill")});
    // Products a, b, d and e each bring a new category; c and f repeat Coffee and Grill and add
    // nothing.
    const std::vector<std::string> derived{"Coffee", "Grill", "", "Flannel"};
    EXPECT_EQ(Shop::parse(products, minimalConfig()).categories, derived);

    Json config = minimalConfig();
    // This stores a JSON null under the key, whereas the call above had no such key at all.
    config["categories"] = nullptr;
    EXPECT_EQ(Shop::parse(products, config).categories, derived);
}

// Many categories, each met again and again: 3,000 categories "Aisle 2999" down to "Aisle 0",
// then an "aisle 0" that differs only in case and an empty one, all in that order three times
// over. The list is the first round, in its order.
TEST(ShopParseCategories, ManyCategoriesMetAgainKeepTheirFirstAppearanceOrder) {
    std::vector<std::string> round;
    // Counting down makes first-appearance order differ from sorted order, so a parser that sorted
    // the names would fail.
    for (int i = 2999; i >= 0; --i) round.push_back("Aisle " + std::to_string(i));
    round.push_back("aisle 0");
    round.push_back("");
    Json products = Json::array();
    for (int pass = 0; pass < 3; ++pass) {
        for (const std::string& category : round) {
            // The array's size before the append numbers the slug, which keeps slugs unique over
            // all rounds: 3 times 3,002 products, "p0" to "p9005".
            products.push_back(product("p" + std::to_string(products.size()), category));
        }
    }
    EXPECT_EQ(Shop::parse(products, minimalConfig()).categories, round);
}

TEST(ShopParseCategories, ExplicitArrayKeepsStringsInOrderWithDuplicates) {
    Json config = minimalConfig();
    // Elements that are not strings are dropped. The second "Toys" stays, unlike in a derived
    // list, where repeats are removed.
    config["categories"] = Json::parse(R"(["Toys", 3, "Coffee", null, "Toys", {"a": 1}, ["x"]])");
    const Shop shop = Shop::parse(Json::array({product("a", "Grill")}), config);
    // The product's own category, Grill, is not added: an explicit list replaces the derived one.
    EXPECT_EQ(shop.categories, (std::vector<std::string>{"Toys", "Coffee", "Toys"}));
}

TEST(ShopParseCategories, EmptyArrayGivesNoCategories) {
    Json config = minimalConfig();
    // An empty array is an explicit choice of no categories, so nothing is derived from the
    // product, in contrast to null.
    config["categories"] = Json::array();
    EXPECT_TRUE(Shop::parse(Json::array({product("a", "Grill")}), config).categories.empty());
}

TEST(ShopParseCategories, PresentValueThatIsNotAnArrayFails) {
    // Null is left out on purpose of these values, since it means the same as a missing key. The
    // inner quotes make the first one a JSON string.
    for (const char* value : {R"("Coffee")", "{}", "3", "false"}) {
        Json config = minimalConfig();
        config["categories"] = Json::parse(value);
        EXPECT_THROW(Shop::parse(Json::array(), config), JsonFieldError) << value;
    }
}

TEST(ShopParseTiers, ReadInDocumentOrderWithIntegersTruncated) {
    Json config = minimalConfig();
    // The string and the number are skipped, and the unknown "colour" key is ignored. The tiers
    // are not sorted by threshold, which matters because the tier lookups follow list order.
    config["tiers"] = Json::parse(R"([
        {"id": "gold", "name": "Gold", "min": 1500, "discount": 10},
        "not a tier", 4,
        {"id": "silver", "name": "Silver", "min": 100.9, "discount": 5.99, "colour": "grey"},
        {"id": "bronze", "name": "Bronze", "min": 0.0, "discount": -0.7}
    ])");
    const Shop shop = Shop::parse(Json::array(), config);
    ASSERT_EQ(shop.tiers.size(), 3u);
    EXPECT_EQ(shop.tiers[0].id, "gold");
    EXPECT_EQ(shop.tiers[0].name, "Gold");
    EXPECT_EQ(shop.tiers[0].min, 1500);
    EXPECT_EQ(shop.tiers[0].discount, 10);
    EXPECT_EQ(shop.tiers[1].id, "silver");
    // The fraction is cut off, not rounded: 100.9 gives 100, and the discount 5.99 gives 5.
    EXPECT_EQ(shop.tiers[1].min, 100);
    EXPECT_EQ(shop.tiers[1].discount, 5);
    EXPECT_EQ(shop.tiers[2].min, 0);
    // Truncation goes towards zero, so -0.7 becomes 0 and not -1.
    EXPECT_EQ(shop.tiers[2].discount, 0);
}

TEST(ShopParseShipping, ReadsOptionsWithDefaults) {
    Json config = minimalConfig();
    // The null element is skipped, while null inside an option selects the default for that field.
    // The first option's cost of 0 is a valid price, not a missing one.
    config["shipping"] = Json::parse(R"([
        {"id": "pickup", "label": "Pick-up", "emoji": "🏪", "eta": "Today", "cost": 0},
        null,
        {"id": "std", "label": "Standard", "cost": 4.9, "emoji": null, "eta": null}
    ])");
    const Shop shop = Shop::parse(Json::array(), config);
    ASSERT_EQ(shop.shipping.size(), 2u);
    EXPECT_EQ(shop.shipping[0].id, "pickup");
    EXPECT_EQ(shop.shipping[0].label, "Pick-up");
    EXPECT_EQ(shop.shipping[0].emoji, "🏪");
    EXPECT_EQ(shop.shipping[0].eta, "Today");
    EXPECT_EQ(shop.shipping[0].cost, 0.0);
    // Delivery options have a default emoji of their own, different from the one for products.
    EXPECT_EQ(shop.shipping[1].emoji, "📦");
    EXPECT_EQ(shop.shipping[1].eta, "");
    EXPECT_EQ(shop.shipping[1].cost, 4.9);
}

// A configuration key replaced by a value, or removed when the value is absent.
struct ConfigBreak {
    const char* key;
    const char* value;  // nullptr: the key is removed
};

// The value is tested first because streaming a null character pointer is undefined behaviour.
void PrintTo(const ConfigBreak& c, std::ostream* os) {
    *os << c.key << " = " << (c.value ? c.value : "(missing)");
}

class BrokenConfigTest : public testing::TestWithParam<ConfigBreak> {};

TEST_P(BrokenConfigTest, FailsTheParse) {
    Json config = minimalConfig();
    // A null pointer removes the key, while the text "null" keeps it with a JSON null. Both forms
    // are tried, for tiers as well as for shipping.
    if (GetParam().value) {
        config[GetParam().key] = Json::parse(GetParam().value);
    } else {
        config.erase(GetParam().key);
    }
    // The product and the other configuration key are valid, so only the changed key can cause the
    // error.
    EXPECT_THROW(Shop::parse(Json::array({product("a", "Coffee")}), config), JsonFieldError);
}

// Elements that are not objects are skipped, but one faulty object fails the whole parse. The
// threshold 1e30 is a proper number, yet far above the largest 64-bit integer, about 9.2e18, so
// truncating it cannot give a usable value.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenConfigTest,
    testing::Values(
        ConfigBreak{"tiers", nullptr}, ConfigBreak{"tiers", "null"},
        ConfigBreak{"tiers", R"({"id": "bronze", "name": "Bronze", "min": 0, "discount": 0})"},
        ConfigBreak{"tiers", R"("bronze")"},
        ConfigBreak{"tiers", "[]"},         // tierFor needs a first tier
        ConfigBreak{"tiers", "[1, null]"},  // no object, so no tier either
        ConfigBreak{"tiers", R"([{"name": "Bronze", "min": 0, "discount": 0}])"},
        ConfigBreak{"tiers", R"([{"id": "b", "name": null, "min": 0, "discount": 0}])"},
        ConfigBreak{"tiers", R"([{"id": "b", "name": "B", "discount": 0}])"},
        ConfigBreak{"tiers", R"([{"id": "b", "name": "B", "min": "0", "discount": 0}])"},
        ConfigBreak{"tiers", R"([{"id": "b", "name": "B", "min": 0}])"},
        ConfigBreak{"tiers", R"([{"id": "b", "name": "B", "min": 1e30, "discount": 0}])"},
        ConfigBreak{"shipping", nullptr}, ConfigBreak{"shipping", "null"},
        ConfigBreak{"shipping", "{}"}, ConfigBreak{"shipping", "0"},
        ConfigBreak{"shipping", R"([{"label": "Standard", "cost": 1}])"},
        ConfigBreak{"shipping", R"([{"id": "s", "cost": 1}])"},
        ConfigBreak{"shipping", R"([{"id": "s", "label": "S"}])"},
        ConfigBreak{"shipping", R"([{"id": "s", "label": "S", "cost": null}])"},
        ConfigBreak{"shipping", R"([{"id": "s", "label": "S", "cost": "free"}])"},
        ConfigBreak{"shipping", R"([{"id": "s", "label": "S", "cost": 1, "emoji": 7}])"},
        ConfigBreak{"shipping", R"([{"id": "s", "label": "S", "cost": 1, "eta": {}}])"}));

TEST(ShopParseShipping, EmptyArrayIsAllowed) {
    Json config = minimalConfig();
    // Unlike the tiers, of which at least one is needed, the delivery options may be empty.
    config["shipping"] = Json::array();
    EXPECT_TRUE(Shop::parse(Json::array(), config).shipping.empty());
}

}  // namespace
