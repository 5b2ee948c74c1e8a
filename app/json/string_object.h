// SPDX-License-Identifier: MIT
#pragma once
// A JSON text that is one object whose values are all strings (the preferences file), read
// straight from the text: each string is copied once, where the general parser handles it a
// character at a time. Only texts whose reading leaves no doubt are taken; for anything else
// (another shape, a repeated name, an escape or byte that is not plainly valid) the answer is
// none, and the general parser reads the text and gives its verdict.
#include <optional>
#include <string_view>

#include "json/json_fields.h"

namespace tk {

std::optional<Json> readStringObject(std::string_view text);

}  // namespace tk
