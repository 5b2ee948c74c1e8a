// SPDX-License-Identifier: MIT
#pragma once
// Reading JSON text that comes from outside the app (the network, the preferences file, stored
// values) into a Json value that is safe to copy and write again.
#include <functional>
#include <stdexcept>
#include <string_view>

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

// Parses one whole UTF-8 JSON text that must be an array, under the same rules, and hands each
// element to `take` as soon as it has been read instead of keeping it: a long array then needs
// the memory of one element at a time. Throws like parseJsonText, JsonTextError when the text
// is not an array, and whatever `take` throws (the rest is then not read).
void parseJsonArrayElements(std::string_view text, const std::function<void(Json&&)>& take,
                            ByteOrderMark bom = ByteOrderMark::Skip);

}  // namespace tk
