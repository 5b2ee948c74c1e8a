// SPDX-License-Identifier: MIT
#include "json/json_fields.h"

#include <limits>

namespace tk {
namespace {

std::string _quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text += '"';
    text += key;
    text += '"';
    return text;
}

// The member `key` of `object`, or nullptr when it is missing or null.
const Json* _present(const Json& object, std::string_view key) {
    // find() on another type would report the member as missing, and the optional reads would then
    // quietly return nothing or their fallback.
    if (!object.is_object()) {
        throw JsonFieldError("reading " + _quoted(key) + " from a value that is not an object");
    }
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// Being noreturn, this and _missing let the callers go on to use the value without a branch of
// their own. A text in "qty" reads: "qty" must be a number, not string.
[[noreturn]] void _wrongType(std::string_view key, const Json& value, std::string_view wanted) {
    throw JsonFieldError(_quoted(key) + " must be " + std::string(wanted) + ", not " +
                         value.type_name());
}

[[noreturn]] void _missing(std::string_view key) {
    throw JsonFieldError(_quoted(key) + " is required");
}

}  // namespace

// Returns the very reference it was given, so the result lives only as long as the caller's value.
const Json& requireObject(const Json& value, std::string_view what) {
    if (!value.is_object()) {
        throw JsonFieldError(std::string(what) + " must be an object, not " + value.type_name());
    }
    return value;
}

// Missing and null both give nullopt, but a wrong type throws even here, and so also in reqText
// and textOr, which build on this.
std::optional<std::string> optText(const Json& object, std::string_view key) {
    const Json* value = _present(object, key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) _wrongType(key, *value, "a string");
    return value->get_ref<const std::string&>();
}

std::string reqText(const Json& object, std::string_view key) {
    auto text = optText(object, key);
    if (!text) _missing(key);
    return std::move(*text);
}

// The fallback replaces only a missing or null member; an empty string that is present is kept.
std::string textOr(const Json& object, std::string_view key, std::string_view fallback) {
    auto text = optText(object, key);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<double> optDouble(const Json& object, std::string_view key) {
    const Json* value = _present(object, key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number()) _wrongType(key, *value, "a number");
    // Integers convert too; beyond 2^53 they may be rounded to the nearest double.
    return value->get<double>();
}

double reqDouble(const Json& object, std::string_view key) {
    const auto number = optDouble(object, key);
    if (!number) _missing(key);
    return *number;
}

std::optional<std::int64_t> optInt(const Json& object, std::string_view key) {
    const Json* value = _present(object, key);
    if (value == nullptr) return std::nullopt;
    return truncateToInt(*value, key);
}

std::int64_t reqInt(const Json& object, std::string_view key) {
    const auto number = optInt(object, key);
    if (!number) _missing(key);
    return *number;
}

std::int64_t truncateToInt(const Json& number, std::string_view what) {
    using Limits = std::numeric_limits<std::int64_t>;
    // This test must come first: is_number_integer() is also true for unsigned values, and reading
    // 2^63 as int64 there would skip the range check. The parser stores non-negative integers as
    // unsigned, so an ordinary 7 takes this path.
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(Limits::max())) {
            throw JsonFieldError(_quoted(what) + " is too large for an integer");
        }
        return static_cast<std::int64_t>(value);
    }
    if (number.is_number_integer()) return number.get<std::int64_t>();
    if (!number.is_number_float()) _wrongType(what, number, "a number");

    // -2^63 and 2^63 are exact doubles; the negated test also catches NaN.
    const double value = number.get<double>();
    constexpr double kLimit = 9223372036854775808.0;
    // Has to precede the cast, which is undefined for a value outside the target range. The upper
    // end is exclusive because 2^63 is one more than the largest int64.
    if (!(value >= -kLimit && value < kLimit)) {
        throw JsonFieldError(_quoted(what) + " is out of the integer range");
    }
    // 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(value);  // truncates towards zero
}

std::string compactJson(const Json& value) {
    // The defaults of dump() matter here: no indentation, no escaping of non-ASCII characters, and
    // an error handler that throws on invalid UTF-8.
    return value.dump();
}

}  // namespace tk
