// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The program's arguments after its own path, in order. An argument that is not valid UTF-8
// becomes an empty text and keeps its place.
std::vector<std::string> CollectArguments(int argc, const char* const* argv);
