// SPDX-License-Identifier: MIT
// The keyed hash and the wide-object name index built on it: names chosen to crowd one run of
// slots under an unseeded hash spread like any others.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "json/name_index.h"
#include "json/seeded_hash.h"

namespace {

using tk::Json;
using tk::NameIndex;

// The reference vectors of SipHash-2-4: key bytes 00..0f, messages of the bytes 00, 01, ...
TEST(SeededHash, SipHashGivesTheReferenceVectors) {
    const tk::SipHashKey key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    const auto message = [](std::size_t length) {
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>(i);
        return bytes;
    };
    const struct {
        std::size_t length;
        std::uint64_t hash;
    } cases[] = {{0, 0x726fdb47dd0e0e31ULL},
                 {1, 0x74f839c593dc67fdULL},
                 {7, 0xab0200f58b01d137ULL},
                 {8, 0x93f5f5799a932462ULL},
                 {15, 0xa129ca6149be45e5ULL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(tk::sipHash24(key, message(c.length)), c.hash);
    }
}

// `count` names "n0", "n1", ... that are all found again at the positions they were added at,
// read in as a wide object is: the first 16 scanned, then indexed.
struct Indexed {
    NameIndex::Members members;
    std::unique_ptr<NameIndex> index;
};

Indexed indexNames(const std::vector<std::string>& names) {
    Indexed indexed;
    for (const std::string& name : names) {
        if (indexed.index) {
            const std::size_t position = indexed.members.size();
            EXPECT_EQ(indexed.index->findOrAdd(indexed.members, name, position), position);
        }
        indexed.members.emplace_back(name, nullptr);
        if (!indexed.index && indexed.members.size() == 16) {
            indexed.index = std::make_unique<NameIndex>(indexed.members);
        }
    }
    return indexed;
}

// Names "n<i>" for which `keep` holds, `count` of them.
std::vector<std::string> names(std::size_t count, const std::function<bool(std::string_view)>& keep) {
    std::vector<std::string> chosen;
    for (std::size_t i = 0; chosen.size() < count; ++i) {
        std::string name = "n" + std::to_string(i);
        if (keep(name)) chosen.push_back(std::move(name));
    }
    return chosen;
}

// 1,900 names fill an index of 4,096 slots a little under half. Chosen names are those whose
// unseeded std::hash, cut to 32 bits, lands in the first 64 slots: one name in 64 qualifies,
// and keyed by that hash they all crowd into one run of about 1,900 slots. Keyed by the
// process's secret they spread: at this load the longest run holds a few dozen at most.
constexpr std::size_t kNames = 1900;
constexpr std::size_t kSlots = 4096;
constexpr std::size_t kLongestAllowed = 64;

TEST(NameIndex, NamesChosenAgainstAnUnseededHashFormNoLongProbeRun) {
    const auto crowded = [](std::string_view name) {
        return (static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)) & (kSlots - 1)) <
               kSlots / 64;
    };
    const auto any = [](std::string_view) { return true; };
    for (const auto& [kind, keep] : {std::pair<const char*, std::function<bool(std::string_view)>>{
                                         "chosen", crowded},
                                     {"ordinary", any}}) {
        SCOPED_TRACE(kind);
        const std::vector<std::string> all = names(kNames, keep);
        Indexed indexed = indexNames(all);
        ASSERT_TRUE(indexed.index);
        EXPECT_LE(indexed.index->longestProbe(), kLongestAllowed);
        // Every name is found again where it was added; a new one is added at the end.
        for (std::size_t i = 0; i < all.size(); ++i) {
            ASSERT_EQ(indexed.index->findOrAdd(indexed.members, all[i], all.size()), i) << all[i];
        }
        EXPECT_EQ(indexed.index->findOrAdd(indexed.members, "not there", all.size()), all.size());
    }
}

}  // namespace
