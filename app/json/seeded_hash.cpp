// SPDX-License-Identifier: MIT
#include "json/seeded_hash.h"

#include <bit>
#include <cstring>
#include <random>

namespace tk {
namespace {

// Hashes bytes under a random key that the first seeded call draws and later calls reuse. Input is
// absorbed as 64-bit words, then a last word carries the leftover bytes and the length, and extra
// rounds mix the state before it is folded into one result.
SipHashKey drawKey() {
    std::random_device device;
    SipHashKey key{};
    for (std::uint64_t& half : key) {
        half = (static_cast<std::uint64_t>(device()) << 32) | device();
    }
    return key;
}

std::uint64_t littleEndian64(const char* bytes) {
    std::uint64_t word = 0;
    // Building the word by shifts gives the same value on machines of either byte order.
    for (int i = 7; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    return word;
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void absorb(std::uint64_t word) {
        v3 ^= word;
        round();
        round();
        v0 ^= word;
    }
};

}  // namespace

std::uint64_t sipHash24(const SipHashKey& key, std::string_view bytes) {
    SipState s{key[0] ^ 0x736f6d6570736575ULL, key[1] ^ 0x646f72616e646f6dULL,
               key[0] ^ 0x6c7967656e657261ULL, key[1] ^ 0x7465646279746573ULL};
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) s.absorb(littleEndian64(bytes.data() + i));
    // The last word: the remaining bytes, and the length's low byte in the top byte.
    char tail[8] = {};
    // The check keeps memcpy from getting the null pointer that an empty view may hold.
    if (bytes.size() > whole) std::memcpy(tail, bytes.data() + whole, bytes.size() - whole);
    // At most 7 bytes are left over, so this one is free: 11 bytes give one whole word, 3 tail
    // bytes and 11 here.
    tail[7] = static_cast<char>(bytes.size() & 0xFF);
    s.absorb(littleEndian64(tail));
    s.v2 ^= 0xFF;
    for (int i = 0; i < 4; ++i) s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::uint64_t seededHash(std::string_view bytes) {
    // Initialised once, even with several threads calling; a key that changed would make entries
    // already stored in a table unfindable.
    static const SipHashKey key = drawKey();
    return sipHash24(key, bytes);
}

}  // namespace tk
