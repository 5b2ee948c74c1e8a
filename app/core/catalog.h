// SPDX-License-Identifier: MIT
#pragma once
// The catalogue: products, loyalty tiers and delivery options as read from the two catalogue
// documents, the Shop that holds them with its lookups, and the money text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_fields.h"

namespace tk {

inline constexpr std::string_view kDefaultProductEmoji = "\U0001F6CD\uFE0F";  // 🛍️
inline constexpr std::string_view kDefaultShipEmoji = "\U0001F4E6";           // 📦

struct Product {
    std::string slug;
    std::string name;
    std::string category;
    std::string emoji{kDefaultProductEmoji};
    std::string blurb;
    double price = 0.0;
    std::optional<double> oldPrice;
    std::optional<std::string> badge;

    static Product fromJson(const Json& object);
};

struct Tier {
    std::string id;
    std::string name;
    std::int64_t min = 0;       // loyalty points
    std::int64_t discount = 0;  // percent

    static Tier fromJson(const Json& object);
};

struct ShipOption {
    std::string id;
    std::string label;
    std::string emoji{kDefaultShipEmoji};
    std::string eta;
    double cost = 0.0;

    static ShipOption fromJson(const Json& object);
};

class Shop {
public:
    std::vector<Product> products;
    std::vector<std::string> categories;
    std::vector<Tier> tiers;  // never empty in a parsed Shop
    std::vector<ShipOption> shipping;

    // Builds the catalogue from the decoded products array and configuration object.
    // Throws JsonFieldError when a document or record breaks the rules.
    static Shop parse(const Json& products, const Json& config);

    const Product* bySlug(std::string_view slug) const;
    // Up to three other products of the same category, in catalogue order.
    std::vector<const Product*> related(const Product& product) const;
    const Tier& tierFor(std::int64_t points) const;
    const Tier* nextTierFor(std::int64_t points) const;
};

// "€" and the amount with two decimals, halves away from zero on the exact double value;
// exponential notation from 1e21 on.
std::string money(double amount);

}  // namespace tk
