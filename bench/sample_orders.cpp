// SPDX-License-Identifier: MIT
#include "sample_orders.h"

#include <chrono>

#include "core/stored_records.h"

namespace tk::bench {

namespace {

Order sampleOrder(int number) {
    Order order;
    // Only the time passed here depends on the number, one millisecond later per order; all other
    // fields repeat.
    order.id = orderIdFor(SysMicros(std::chrono::milliseconds(1'735'689'600'000LL + number)));
    order.date = "2025-01-01T00:00:00.000Z";
    order.lines = {{"grill-apron", "Grill apron", "🔥", 24.9, 1},
                   {"dark-roast", "Dark roast beans", "☕", 12.5, 2},
                   {"flannel-shirt", "Flannel shirt", "👕", 49.0, 1}};
    // The amounts are literals, so change them together with the lines: 24.9 + 2 × 12.5 + 49.0 =
    // 98.9, 5 % of that is 4.945, and 98.9 - 4.945 + 4.9 = 98.855.
    order.subtotal = 98.9;
    order.discountPct = 5;
    order.discount = 4.945;
    order.shipping = 4.9;
    order.shippingLabel = "Standard";
    order.total = 98.855;
    order.address = {{"name", "Ann Example"},
                     {"email", "ann@example.com"},
                     {"city", "Oulu"},
                     {"street", "Main Street 1"}};
    order.pointsEarned = 99;
    return order;
}

}  // namespace

Json sampleOrders(int count) {
    // Starting from an array keeps the result [] when count is zero or negative.
    Json orders = Json::array();
    for (int i = 0; i < count; ++i) orders.push_back(sampleOrder(i).toJson());
    return orders;
}

}  // namespace tk::bench
