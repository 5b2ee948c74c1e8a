// SPDX-License-Identifier: MIT
#pragma once
// A hash of byte strings keyed by a secret drawn once per process, for tables whose keys come
// from outside the app (names in a document, categories of a catalogue): whoever chooses the
// keys cannot know which of them collide, so no choice of keys makes lookups slow.
#include <array>
#include <cstdint>
#include <string_view>

namespace tk {

// The 128-bit key as two 64-bit words, each read from its eight key bytes little-endian.
using SipHashKey = std::array<std::uint64_t, 2>;

// SipHash-2-4 of `bytes` under `key`.
std::uint64_t sipHash24(const SipHashKey& key, std::string_view bytes);

// SipHash-2-4 of `bytes` under this process's key, drawn from std::random_device at first use.
std::uint64_t seededHash(std::string_view bytes);

// seededHash as the hash function of a standard unordered container.
struct SeededHash {
    std::size_t operator()(std::string_view bytes) const {
        return static_cast<std::size_t>(seededHash(bytes));
    }
};

}  // namespace tk
