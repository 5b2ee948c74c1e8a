// SPDX-License-Identifier: MIT
#pragma once
// OrderHistory: the placed orders, newest first, kept as their stored JSON text and the place
// of each order in it. An order is read from its text only when it is asked for, so a long
// history costs the memory of its text and a few numbers per order, and loading it one pass
// over the text. A history is never changed: a new order makes a new history, whose text is
// the new order followed by the old text as it was, elements that are not orders included.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/stored_records.h"
#include "json/json_text.h"

namespace tk {

class OrderHistory {
public:
    OrderHistory();  // no orders: "[]"

    // The history that `text` holds: a JSON array whose elements that are objects are the
    // orders; other elements are passed over and kept. Throws (JsonTextError) when the text
    // is not an array whose structure reads; what each order holds is read when it is asked
    // for.
    static OrderHistory fromText(std::string_view text);

    std::size_t size() const { return _layout.objects.size(); }
    // The points of every order, summed without overflowing: each order's "pointsEarned" as
    // Order::fromJson reads it, 0 where that does not read.
    std::int64_t points() const { return _points; }

    // Order `i`, newest first, read now; none when its text does not read as an order.
    std::optional<Order> at(std::size_t i) const;
    // The stored text of order `i`.
    std::string_view textOf(std::size_t i) const;
    // Every order that reads, newest first.
    std::vector<Order> readable() const;

    // This history with `order` in front.
    OrderHistory withNewest(const Order& order) const;

    // The whole history as stored.
    const std::string& text() const { return *_text; }

private:
    struct Unread {};
    explicit OrderHistory(Unread) {}

    std::shared_ptr<const std::string> _text;
    JsonArrayLayout _layout;
    std::int64_t _points = 0;
};

}  // namespace tk
