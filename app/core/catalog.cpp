// SPDX-License-Identifier: MIT
#include "core/catalog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

#include "json/seeded_hash.h"

namespace tk {
namespace {

// The object elements of `array` as records, in order; other elements are skipped.
template <typename Record>
std::vector<Record> _records(const Json& array, std::string_view what) {
    std::vector<Record> records;
    records.reserve(array.size());
    std::size_t index = 0;
    for (const Json& element : array) {
        if (element.is_object()) {
            try {
                records.push_back(Record::fromJson(element));
            } catch (const JsonFieldError& error) {
                // One malformed record fails the whole document. The rethrown error puts the
                // record's position before the field error, as in "products[3]: ...".
                throw JsonFieldError(std::string(what) + "[" + std::to_string(index) +
                                     "]: " + error.what());
            }
        }
        // Skipped elements count too, so the reported index is the position in the document, not
        // in the result.
        ++index;
    }
    return records;
}

// The records of the configuration's array `key`, which must be present and an array.
template <typename Record>
std::vector<Record> _configRecords(const Json& config, std::string_view key) {
    const auto it = config.find(key);
    if (it == config.end() || !it->is_array()) {
        throw JsonFieldError("the configuration's \"" + std::string(key) + "\" must be an array");
    }
    return _records<Record>(*it, key);
}

// A list in the configuration is taken as it stands, duplicates included. When the key is absent
// or null, the names come from the products, each once, in order of first appearance.
std::vector<std::string> _categories(const Json& config, const std::vector<Product>& products) {
    std::vector<std::string> categories;
    const auto it = config.find("categories");
    if (it == config.end() || it->is_null()) {
        // The names seen so far, viewing the products' own texts.
        std::unordered_set<std::string_view, SeededHash> seen;
        seen.reserve(products.size());
        for (const Product& product : products) {
            // The set views the product's string, not the copy in categories: that vector moves
            // its strings as it grows, which could leave views of them dangling.
            if (seen.insert(product.category).second) categories.push_back(product.category);
        }
        return categories;
    }
    if (!it->is_array()) {
        throw JsonFieldError("the configuration's \"categories\" must be an array");
    }
    // An empty array stays an empty list; it does not fall back to the products' categories.
    for (const Json& element : *it) {
        if (element.is_string()) categories.push_back(element.get<std::string>());
    }
    return categories;
}

// Adds one unit in the last place to a text of decimal digits, carrying to the left.
void _incrementDigits(std::string& digits) {
    // Trailing nines turn to zero until another digit takes the carry: "199" becomes "200".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when all digits were nines, so the text grows by one: "999" becomes "1000".
    digits.insert(digits.begin(), '1');
}

// `magnitude` (finite, not negative, below 1e21) with two decimals, halves rounded up.
std::string _twoDecimals(double magnitude) {
    // Enough fractional digits for the exact binary value: a double's lowest mantissa bit
    // weighs 2^(exponent - 53), and never less than 2^-1074.
    int exponent = 0;
    // frexp gives the exponent for a mantissa in [0.5, 1): 2.5 is 0.625 * 2^2, so the exponent is
    // 2 and the precision 51.
    std::frexp(magnitude, &exponent);
    // The lower bound of 3 guarantees the third decimal that the rounding below reads, even for
    // large amounts where 53 - exponent is negative.
    const int precision = std::clamp(53 - exponent, 3, 1074);

    // Below 1e21 there are at most 21 integer digits, so 21 + 1 + 1074 = 1096 characters always
    // fit.
    std::array<char, 1100> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::fixed, precision);
    if (error != std::errc{}) throw std::logic_error("money: amount does not fit the buffer");
    const std::string_view exact(buffer.data(), end - buffer.data());

    const auto point = exact.find('.');
    // Collects the digits without the point, cut after two decimals. 0.125 gives "012", and its
    // third decimal 5 raises that to "013", hence 0.13. 1.005 is stored slightly below its decimal
    // value, so its third decimal is 4 and it stays 1.00.
    std::string cents(exact.substr(0, point));
    cents += exact.substr(point + 1, 2);
    // The exact expansion below the cents decides: from a half up, away from zero.
    if (exact[point + 3] >= '5') _incrementDigits(cents);

    // Counting from the end keeps the point right after a carry has added a digit: 9.999 goes from
    // "999" to "1000" and then "10.00".
    cents.insert(cents.size() - 2, 1, '.');
    return cents;
}

// Shortest round-trip digits in scientific form with a signed exponent ("1.5e+21").
std::string _exponential(double magnitude) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::scientific);
    if (error != std::errc{}) throw std::logic_error("money: amount does not fit the buffer");
    return std::string(buffer.data(), end);
}

}  // namespace

// The shape check serves direct callers; _records passes in objects only.
Product Product::fromJson(const Json& object) {
    requireObject(object, "a product");
    Product product;
    product.slug = reqText(object, "slug");
    product.name = reqText(object, "name");
    product.category = textOr(object, "category", "");
    product.emoji = textOr(object, "emoji", kDefaultProductEmoji);
    product.blurb = textOr(object, "blurb", "");
    product.price = reqDouble(object, "price");
    product.oldPrice = optDouble(object, "oldPrice");
    product.badge = optText(object, "badge");
    return product;
}

Tier Tier::fromJson(const Json& object) {
    requireObject(object, "a tier");
    Tier tier;
    tier.id = reqText(object, "id");
    tier.name = reqText(object, "name");
    tier.min = reqInt(object, "min");
    tier.discount = reqInt(object, "discount");
    return tier;
}

ShipOption ShipOption::fromJson(const Json& object) {
    requireObject(object, "a delivery option");
    ShipOption option;
    option.id = reqText(object, "id");
    option.label = reqText(object, "label");
    option.emoji = textOr(object, "emoji", kDefaultShipEmoji);
    option.eta = textOr(object, "eta", "");
    option.cost = reqDouble(object, "cost");
    return option;
}

Shop Shop::parse(const Json& products, const Json& config) {
    if (!products.is_array()) {
        throw JsonFieldError(std::string("the products document must be an array, not ") +
                             products.type_name());
    }
    requireObject(config, "the configuration document");

    Shop shop;
    shop.products = _records<Product>(products, "products");
    // Must follow the products, since the categories may be derived from them.
    shop.categories = _categories(config, shop.products);
    shop.tiers = _configRecords<Tier>(config, "tiers");
    // tierFor has to return a reference to some tier, so a catalogue without one is refused here.
    if (shop.tiers.empty()) {
        throw JsonFieldError("the configuration's \"tiers\" holds no tier");
    }
    // The key must be present, but unlike the tiers the list may be empty.
    shop.shipping = _configRecords<ShipOption>(config, "shipping");
    return shop;
}

// The first match wins if a slug occurs twice. The pointer leads into products and is valid only
// while that vector is unchanged.
const Product* Shop::bySlug(std::string_view slug) const {
    const auto it = std::find_if(products.begin(), products.end(),
                                 [slug](const Product& product) { return product.slug == slug; });
    return it == products.end() ? nullptr : &*it;
}

// Excludes by slug, not by address, so a copy of a product works as the argument too. The results
// point into products.
std::vector<const Product*> Shop::related(const Product& product) const {
    std::vector<const Product*> result;
    for (const Product& other : products) {
        if (result.size() == 3) break;
        if (other.category == product.category && other.slug != product.slug) {
            result.push_back(&other);
        }
    }
    return result;
}

// Takes the last tier in list order whose min is reached, so tiers must stand in ascending order
// of min; parse keeps the document's order. With mins 0, 100 and 500, 150 points give the tier at
// 100. Points below every min give the first tier.
const Tier& Shop::tierFor(std::int64_t points) const {
    if (tiers.empty()) throw std::logic_error("tierFor: the shop has no tiers");
    const Tier* current = &tiers.front();
    for (const Tier& tier : tiers) {
        if (tier.min <= points) current = &tier;
    }
    return *current;
}

// Relies on the same ascending order: with mins 0, 100 and 500, 150 points give the tier at 500.
// Null means no tier lies higher.
const Tier* Shop::nextTierFor(std::int64_t points) const {
    const auto it = std::find_if(tiers.begin(), tiers.end(),
                                 [points](const Tier& tier) { return tier.min > points; });
    return it == tiers.end() ? nullptr : &*it;
}

std::string money(double amount) {
    std::string text = "\u20AC";  // €
    // Tested before the sign, because a NaN can carry a sign bit too.
    if (std::isnan(amount)) return text + "NaN";
    if (std::signbit(amount)) text += '-';
    const double magnitude = std::fabs(amount);
    if (std::isinf(magnitude)) return text + "Infinity";
    // This cut-off also bounds the integer digits that _twoDecimals has to fit in its buffer.
    if (magnitude >= 1e21) return text + _exponential(magnitude);

    // The sign is already in text, so -3.5 gives "€-3.50", while -0.001 rounds to "0.00" and takes
    // the unsigned return below.
    const std::string digits = _twoDecimals(magnitude);
    // An amount that rounds to nothing (negative zero included) is shown without a sign.
    if (digits == "0.00") return "\u20AC0.00";
    return text + digits;
}

}  // namespace tk
