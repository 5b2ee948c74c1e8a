// SPDX-License-Identifier: MIT
#pragma once
// The records the store keeps: cart lines, placed orders and the local profile, with their
// JSON forms, and the time-stamp and order-id texts.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QDateTime>

#include "json/json_fields.h"

namespace tk {

struct CartLine {
    std::string slug;
    std::string name;
    std::string emoji;
    double price = 0.0;
    std::int64_t qty = 0;

    static CartLine fromJson(const Json& object);
    Json toJson() const;  // slug, name, emoji, price, qty, total
};

struct Order {
    std::string id;
    std::string date;
    std::string shippingLabel = "Standard";
    std::vector<CartLine> lines;
    double subtotal = 0.0;
    double discount = 0.0;
    double shipping = 0.0;
    double total = 0.0;
    std::int64_t discountPct = 0;
    std::int64_t pointsEarned = 0;
    std::vector<std::pair<std::string, std::string>> address;  // in stored order

    static Order fromJson(const Json& object);
    Json toJson() const;

    std::int64_t itemCount() const;  // saturating sum of the lines' quantities
    QDateTime placedAt() const;      // local time; now when `date` does not read
};

struct Profile {
    std::string name;
    std::string email;
    std::string card;
    std::string created;

    static Profile fromJson(const Json& object);
    Json toJson() const;

    std::string prettyCard() const;
};

using SysMicros = std::chrono::sys_time<std::chrono::microseconds>;

// 2025-01-01T00:00:00.000Z, with three more digits when the microseconds are not zero.
std::string formatTimestamp(SysMicros when);
SysMicros nowMicros();

// "TK-" + milliseconds since the epoch (rounded down) in base 36, digits 0-9A-Z.
std::string orderIdFor(SysMicros when);

// Quantities and points add up without overflowing: a sum beyond the int64 range stops at
// its end.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace tk
