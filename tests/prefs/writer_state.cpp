// SPDX-License-Identifier: MIT
#include "writer_state.h"

#include <nlohmann/json.hpp>

namespace tk::platform::testing {
namespace {

// Makes and checks states whose payload follows from their counter: writerState stores both, and
// writerCounter recomputes the payload to tell a whole state from a damaged one.
std::string payload(std::int64_t counter, std::size_t size) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) {
        // Counter 27 with size 3 gives "bcd"; counters 26 apart share a payload.
        text[i] = static_cast<char>('a' + (static_cast<std::size_t>(counter) + i) % 26);
    }
    return text;
}

}  // namespace

std::string writerState(std::int64_t counter, std::size_t payloadSize) {
    return nlohmann::ordered_json{{"counter", counter}, {"payload", payload(counter, payloadSize)}}
        .dump();
}

std::optional<std::int64_t> writerCounter(std::string_view state, std::size_t payloadSize) {
    // With exceptions off, malformed text parses to a discarded value, which is_object() rejects.
    const auto json = nlohmann::json::parse(state, nullptr, false);
    if (!json.is_object() || !json.contains("counter") || !json["counter"].is_number_integer() ||
        !json.contains("payload") || !json["payload"].is_string()) {
        return std::nullopt;
    }
    const auto counter = json["counter"].get<std::int64_t>();
    if (json["payload"].get_ref<const std::string&>() != payload(counter, payloadSize)) {
        return std::nullopt;
    }
    return counter;
}

}  // namespace tk::platform::testing
