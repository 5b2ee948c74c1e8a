// SPDX-License-Identifier: MIT
#pragma once
// The index of a wide JSON object's member names while the object is read.
#include <cstdint>
#include <string>
#include <vector>

#include "json/json_fields.h"

namespace tk {

// A hashed index of an object's member names: open addressing with linear probing over the
// members' positions, so that a name adds nothing but a slot (no node, no copy of the name). At
// most half of the slots are used. Names are hashed under the process's random seed
// (SeededHash), so names chosen to crowd into one run of slots cannot be known in advance.
class NameIndex {
public:
    using Members = Json::object_t::Container;

    // Indexes every member of `members`, whose names must differ.
    explicit NameIndex(const Members& members);

    // The position of the member called `name`, or `position` after recording it there.
    std::size_t findOrAdd(const Members& members, const std::string& name, std::size_t position);

    // The most slots that finding any one indexed name looks at: how long the longest probe
    // run for a present name is.
    std::size_t longestProbe() const;

private:
    // Eight bytes, so that a probe mostly stays in one cache line: the documents the app reads
    // are far below 2^32 bytes, so positions fit, and a hash's low half tells names apart.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;  // the member's position + 1; 0 for a free slot
    };

    static std::uint32_t hashOf(const std::string& name);
    void insert(std::uint32_t hash, std::size_t position);
    void grow();

    std::vector<Slot> _slots;  // a power of two in size
    std::size_t _used = 0;
};

}  // namespace tk
