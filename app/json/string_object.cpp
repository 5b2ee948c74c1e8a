// SPDX-License-Identifier: MIT
#include "json/string_object.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace tk {
namespace {

// Turns a flat object of strings into a Json in one forward pass, with a single index that moves
// past each piece as it is accepted. readStringObject checks the punctuation and hands every
// quoted string to _readString, which copies unescaped stretches whole and decodes escapes through
// _hex4 and _appendUtf8. Raw bytes above ASCII must first pass _utf8Length. The helpers report
// failure as 0 or -1, and the caller then drops the partly built object and answers nullopt.
bool _isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The length of the valid UTF-8 sequence at `at` (its first byte is 0x80 or above); 0 when
// it is not one (overlong, a surrogate, beyond U+10FFFF, cut short).
std::size_t _utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        // The narrowed second byte shuts out wrong spellings: E0 9F BF would be U+07FF, which fits
        // in two bytes, and ED A0 80 would be the surrogate U+D800.
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        // Likewise F0 8F BF BF would be U+FFFF, which fits in three bytes, and F4 90 80 80 would
        // be U+110000, past the last code point.
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which do not check the end of the text themselves.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

int _hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at `at`; -1 when they are not.
long _hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return -1;
    long value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = _hex(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The lead byte takes the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void _appendUtf8(std::string& out, std::uint32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Reads the string whose opening quote is at `at` into `out`; gives the place after its
// closing quote, or 0 when it is not plainly valid.
std::size_t _readString(std::string_view text, std::size_t at, std::string& out) {
    std::size_t i = at + 1;
    std::size_t run = i;  // the start of the bytes copied as they are
    const auto flush = [&] { out.append(text.data() + run, i - run); };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            flush();
            return i + 1;
        }
        if (c < 0x20) return 0;
        if (c >= 0x80) {
            const std::size_t length = _utf8Length(text, i);
            if (length == 0) return 0;
            // The sequence is only stepped over; it stays in the current run and is copied with
            // it.
            i += length;
            continue;
        }
        if (c != '\\') {
            ++i;
            continue;
        }
        // Copies what precedes the backslash. The run restarts after the escape, so the escape's
        // own characters never reach the output.
        flush();
        if (i + 1 >= text.size()) return 0;
        const char escape = text[i + 1];
        i += 2;
        switch (escape) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                const long unit = _hex4(text, i);
                // A low surrogate is refused here because a valid one is consumed together with
                // the high one before it.
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return 0;
                i += 4;
                std::uint32_t point = static_cast<std::uint32_t>(unit);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // A high surrogate stands only before an escaped low one.
                    if (i + 1 >= text.size() || text[i] != '\\' || text[i + 1] != 'u') return 0;
                    const long second = _hex4(text, i + 2);
                    if (second < 0xDC00 || second > 0xDFFF) return 0;
                    i += 6;
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // U+1F600.
                    point = 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                            (static_cast<std::uint32_t>(second) - 0xDC00);
                }
                _appendUtf8(out, point);
                break;
            }
            default:
                return 0;
        }
        run = i;
    }
    // The text ended before a closing quote. 0 cannot be mistaken for success, since a real end
    // lies at least two past the opening quote.
    return 0;
}

}  // namespace

std::optional<Json> readStringObject(std::string_view text) {
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && _isSpace(text[i])) ++i;
    };
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    if (text.starts_with("\xEF\xBB\xBF")) i = 3;
    skipSpace();
    if (!at('{')) return std::nullopt;
    ++i;
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    std::unordered_set<std::string> names;
    skipSpace();
    if (at('}')) {
        ++i;
    } else {
        for (;;) {
            skipSpace();
            std::string name;
            // The quote is tested first because _readString skips its opening byte unseen. On
            // failure i becomes 0, which is harmless as the function returns at once.
            if (!at('"') || (i = _readString(text, i, name)) == 0) return std::nullopt;
            skipSpace();
            if (!at(':')) return std::nullopt;
            ++i;
            skipSpace();
            std::string value;
            if (!at('"') || (i = _readString(text, i, value)) == 0) return std::nullopt;
            // emplace_back appends without comparing names, so this set is what catches a repeat.
            // It has to run before the name is moved from.
            if (!names.insert(name).second) return std::nullopt;
            members.emplace_back(std::move(name), std::move(value));
            skipSpace();
            if (at('}')) {
                ++i;
                break;
            }
            if (!at(',')) return std::nullopt;
            // The next round demands a quote, so a comma right before the closing brace is
            // refused.
            ++i;
        }
    }
    skipSpace();
    // Only white space may follow the object; anything else voids the whole result.
    if (i != text.size()) return std::nullopt;
    return object;
}

}  // namespace tk
