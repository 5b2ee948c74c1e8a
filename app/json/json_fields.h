// SPDX-License-Identifier: MIT
#pragma once
// Typed reads of record fields from decoded JSON objects, under the shop's record rules:
// - a text field takes only a JSON string; null counts as missing; any other type is an error;
// - a double field takes a JSON integer or real;
// - an integer field takes a JSON integer or real, a real truncated towards zero;
// - a required key that is missing or null is an error.
// Errors are thrown as JsonFieldError.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tk {

using Json = nlohmann::ordered_json;

class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws unless `value` is a JSON object.
const Json& requireObject(const Json& value, std::string_view what);

std::optional<std::string> optText(const Json& object, std::string_view key);
std::string reqText(const Json& object, std::string_view key);
std::string textOr(const Json& object, std::string_view key, std::string_view fallback);

std::optional<double> optDouble(const Json& object, std::string_view key);
double reqDouble(const Json& object, std::string_view key);

std::optional<std::int64_t> optInt(const Json& object, std::string_view key);
std::int64_t reqInt(const Json& object, std::string_view key);

// Truncates a JSON number towards zero; throws for a non-number or a real outside int64.
std::int64_t truncateToInt(const Json& number, std::string_view what);

// Compact UTF-8 JSON text: no white space, members in order, non-ASCII characters raw, doubles
// in their shortest round-trip form with ".0" on integral values (25.0, 1.25, 1e+21).
// Throws Json::type_error when a string holds invalid UTF-8.
std::string compactJson(const Json& value);

}  // namespace tk
