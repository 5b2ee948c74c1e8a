// SPDX-License-Identifier: MIT
#pragma once
// Reading JSON text that comes from outside the app (the network, the preferences file, stored
// values) into a Json value that is safe to copy and write again.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "json/json_fields.h"

namespace tk {

// Arrays and objects nested deeper than this are refused. Copying and writing a Json value
// recurse once per level, so a deeper value could run out of stack long after it was read.
inline constexpr std::size_t kMaxJsonDepth = 200;

// Text that is not acceptable JSON for a reason of this file's rules (nesting, byte-order mark).
// Invalid JSON itself throws Json::parse_error.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ByteOrderMark {
    Skip,    // a UTF-8 byte-order mark before the text is ignored
    Refuse,  // it is an error: decoded, it is the character U+FEFF, which JSON does not allow
};

// Parses one whole UTF-8 JSON text, in time linear in its length however many members its
// objects have. Throws Json::parse_error for invalid JSON (a NUL byte
// anywhere included) and JsonTextError for nesting deeper than kMaxJsonDepth or a refused
// byte-order mark.
Json parseJsonText(std::string_view text, ByteOrderMark bom = ByteOrderMark::Skip);

// Where a value lies in a JSON text: its first byte and its length.
struct JsonSpan {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Locates the elements of a JSON array without reading them, in one pass over the text: the
// span of every element that is an object (other elements are passed over) and whether the
// array has any element at all. Only the text's structure is checked: strings that end,
// brackets and braces that match, commas and colons in their places, nesting within
// kMaxJsonDepth, nothing after the array; what an element holds is checked once it is read
// (parseJsonText). Throws JsonTextError when the structure does not read. A byte-order mark
// before the text is skipped.
struct JsonArrayLayout {
    std::size_t open = 0;  // the place of the array's '['
    bool empty = true;     // no element at all
    std::vector<JsonSpan> objects;
};
JsonArrayLayout locateJsonArrayElements(std::string_view text);

// The text of the member `name` of the JSON object `object` (whose structure has been checked
// as above), the last one when the name is repeated, as Json::parse keeps it; none when absent.
std::optional<std::string_view> jsonObjectMemberText(std::string_view object,
                                                     std::string_view name);

}  // namespace tk
