// SPDX-License-Identifier: MIT
#pragma once
// The states that the crash test's writer program stores under one key: a counter and a
// payload derived from it, so that a state read back can be checked to be whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk::platform::testing {

inline constexpr std::string_view kWriterKey = "state";

std::string writerState(std::int64_t counter, std::size_t payloadSize);

// The counter of a whole state with a payload of `payloadSize` bytes, or none when the text
// is not one.
std::optional<std::int64_t> writerCounter(std::string_view state, std::size_t payloadSize);

}  // namespace tk::platform::testing
