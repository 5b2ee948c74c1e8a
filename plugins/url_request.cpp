// SPDX-License-Identifier: MIT
#include "url_request.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Reads the link from a request and decides by its text alone whether it may leave the
// application. The character tests cover ASCII only, so the result does not depend on the locale.
bool _isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool _isSchemeChar(char c) {
    return _isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool _equalsIgnoringCase(std::string_view text, std::string_view lower) {
    // Given both ends, std::equal also compares the lengths, so "files" does not match "file".
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
    });
}

}  // namespace

std::optional<std::string> urlFromRequest(std::string_view json) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and fails
    // the next test.
    const nlohmann::json request = nlohmann::json::parse(json, nullptr, false);
    if (!request.is_object()) return std::nullopt;
    const auto url = request.find("url");
    if (url == request.end() || !url->is_string()) return std::nullopt;
    return url->get<std::string>();
}

bool isExternalLink(std::string_view url) {
    const size_t colon = url.find(':');
    // In "C:\x" the colon is at 1, so it is refused; in "mailto:a" it is at 6.
    if (colon == std::string_view::npos || colon < 2) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!_isAlpha(scheme.front()) || !std::all_of(scheme.begin(), scheme.end(), _isSchemeChar))
        return false;
    if (_equalsIgnoringCase(scheme, "file")) return false;
    // Without the cast, UTF-8 bytes from 0x80 up could be negative and pass for control
    // characters.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
