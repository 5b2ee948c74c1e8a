// SPDX-License-Identifier: MIT
#include "arguments.h"

#include <cstdint>

// Collects the program's arguments as valid UTF-8 texts. CollectArguments passes each one through
// IsValidUtf8, which walks it sequence by sequence: the lead byte gives the length, each following
// byte adds six bits, and the finished code point is checked against the range allowed for that
// length.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length;
        uint32_t codePoint;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop, which would otherwise read past the end of a text cut off
        // inside a sequence.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length. E0 80 AF decodes to 0x2F, below the 0x800 that three bytes start at,
        // so it is refused as overlong.
        constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::vector<std::string> CollectArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer.
        const std::string_view argument = argv[i] ? argv[i] : "";
        arguments.emplace_back(IsValidUtf8(argument) ? argument : std::string_view());
    }
    return arguments;
}
