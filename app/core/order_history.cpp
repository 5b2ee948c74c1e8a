// SPDX-License-Identifier: MIT
#include "core/order_history.h"

#include <utility>

namespace tk {
namespace {

// An order's "pointsEarned" as Order::fromJson reads it; 0 when absent or when it does not
// read as a number.
std::int64_t _pointsOf(std::string_view order) {
    try {
        const auto value = jsonObjectMemberText(order, "pointsEarned");
        if (!value) return 0;
        // Only this member's text is parsed, not the whole order; the one-member object around it
        // lets optInt read it as a field.
        const Json member = Json::object({{"pointsEarned", parseJsonText(*value)}});
        return optInt(member, "pointsEarned").value_or(0);
    } catch (const std::exception&) {
        // One unreadable order adds nothing to the sum instead of making fromText fail for the
        // whole history.
        return 0;
    }
}

}  // namespace

// Going through fromText gives even an empty history a text, since text() and textOf() dereference
// _text unchecked.
OrderHistory::OrderHistory() : OrderHistory(fromText("[]")) {}

OrderHistory OrderHistory::fromText(std::string_view text) {
    OrderHistory history(Unread{});
    history._layout = locateJsonArrayElements(text);
    history._text = std::make_shared<const std::string>(text);
    for (const JsonSpan& span : history._layout.objects) {
        history._points =
            saturatingAdd(history._points, _pointsOf(text.substr(span.offset, span.size)));
    }
    return history;
}

std::string_view OrderHistory::textOf(std::size_t i) const {
    // Throws std::out_of_range for an index past the end, which at() turns into no order. The view
    // returned points into the shared text and is valid only while a history holding that text
    // lives.
    const JsonSpan& span = _layout.objects.at(i);
    return std::string_view(*_text).substr(span.offset, span.size);
}

std::optional<Order> OrderHistory::at(std::size_t i) const {
    try {
        return Order::fromJson(parseJsonText(textOf(i)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Unreadable orders are left out, so positions here need not match the indexes of at() and
// textOf().
std::vector<Order> OrderHistory::readable() const {
    std::vector<Order> orders;
    orders.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) {
        if (auto order = at(i)) orders.push_back(std::move(*order));
    }
    return orders;
}

OrderHistory OrderHistory::withNewest(const Order& order) const {
    const std::string element = compactJson(order.toJson());
    const std::string& old = *_text;
    std::string text;
    text.reserve(old.size() + element.size() + 2);
    text += '[';
    text += element;
    // The old elements follow as they were stored, from just after their '['.
    const std::size_t rest = _layout.open + 1;
    // An array holding only elements that are not orders still needs the comma, so size() being 0
    // would be the wrong test.
    if (_layout.empty) {
        text += ']';
    } else {
        text += ',';
        text.append(old, rest, std::string::npos);
    }

    OrderHistory newer(Unread{});
    newer._layout.open = 0;
    newer._layout.empty = false;
    newer._layout.objects.reserve(size() + 1);
    newer._layout.objects.push_back({1, element.size()});
    // Everything from the old '[' on moved by what now stands before it.
    const std::size_t moved = element.size() + 2;
    for (const JsonSpan& span : _layout.objects) {
        // With a 10-byte element and an old text starting "[{", rest is 1 and moved is 12, so the
        // old order at offset 1 lands at 12, after '[', the element and ','.
        newer._layout.objects.push_back({span.offset - rest + moved, span.size});
    }
    newer._points = saturatingAdd(_points, order.pointsEarned);
    newer._text = std::make_shared<const std::string>(std::move(text));
    return newer;
}

}  // namespace tk
