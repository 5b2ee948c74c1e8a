// SPDX-License-Identifier: MIT
// The wide-object name index and its seeded hash: names chosen to crowd one run of slots under
// the hash with a known seed spread like any others under the process's own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QByteArrayView>
#include <QHashFunctions>

#include "json/name_index.h"

namespace {

using tk::Json;
using tk::NameIndex;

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
// hash under a seed known in advance (std::hash, which has none, or qHash under the seed 0),
// cut to 32 bits, lands in the first 64 slots: one name in 64 qualifies, and keyed by that
// hash they all crowd into one run of about 1,900 slots. Under the process's random seed they
// spread: at this load the longest run holds a few dozen at most.
constexpr std::size_t kNames = 1900;
constexpr std::size_t kSlots = 4096;
constexpr std::size_t kLongestAllowed = 64;

bool inFirstSlots(std::size_t hash) {
    return (static_cast<std::uint32_t>(hash) & (kSlots - 1)) < kSlots / 64;
}

TEST(NameIndex, NamesChosenAgainstAKnownSeedFormNoLongProbeRun) {
    const auto crowdedUnderStdHash = [](std::string_view name) {
        return inFirstSlots(std::hash<std::string_view>{}(name));
    };
    const auto crowdedUnderSeedZero = [](std::string_view name) {
        return inFirstSlots(qHash(QByteArrayView(name.data(), qsizetype(name.size())), 0));
    };
    const auto any = [](std::string_view) { return true; };
    for (const auto& [kind, keep] : {std::pair<const char*, std::function<bool(std::string_view)>>{
                                         "chosen against std::hash", crowdedUnderStdHash},
                                     {"chosen against the seed 0", crowdedUnderSeedZero},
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
