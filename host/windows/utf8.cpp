// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <windows.h>

namespace {
// Converts UTF-16 to UTF-8 in two passes, one to measure and one to fill, after counting the
// text's units up to this limit.
constexpr int _maxLength = 0x7FFF;

int _length(const wchar_t* text) {
    int length = 0;
    while (length < _maxLength && text[length] != L'\0') ++length;
    return length;
}
}  // namespace

std::string ToUtf8(const wchar_t* text) {
    if (text == nullptr) return {};
    const int length = _length(text);
    // The length is passed without the terminator, so the measured size leaves it out too and
    // matches the string's own size.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size == 0) return {};
    std::string result(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), size,
                            nullptr, nullptr) == 0) {
        return {};
    }
    return result;
}
