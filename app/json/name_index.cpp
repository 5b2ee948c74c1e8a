// SPDX-License-Identifier: MIT
#include "json/name_index.h"

#include <algorithm>
#include <bit>

#include "json/seeded_hash.h"

namespace tk {

// Open addressing keeps each member's position plus one in a slot, so a zeroed slot reads as free.
// A search starts at the hash's low bits and steps on, wrapping, until it meets the name or a free
// slot. Adding ends the same way, after growing when needed.
NameIndex::NameIndex(const Members& members) {
    _slots.resize(std::bit_ceil(4 * members.size()));
    for (std::size_t i = 0; i < members.size(); ++i) insert(hashOf(members[i].first), i);
}

std::size_t NameIndex::findOrAdd(const Members& members, const std::string& name,
                                 std::size_t position) {
    const std::uint32_t hash = hashOf(name);
    const std::size_t mask = _slots.size() - 1;
    // The loop needs no bound: with at most half the slots used, a free one turns up.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        if (slot.position == 0) break;
        if (slot.hash == hash && members[slot.position - 1].first == name) {
            return slot.position - 1;
        }
    }
    // With 8 slots and 4 used, a fifth name gives 10 > 8 and doubles the table first.
    if (2 * (_used + 1) > _slots.size()) grow();
    insert(hash, position);
    return position;
}

std::size_t NameIndex::longestProbe() const {
    const std::size_t mask = _slots.size() - 1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].position == 0) continue;
        // Masking handles wrap-around: home 7, slot 1 of 8 gives 2 steps, so 3 slots.
        longest = std::max(longest, ((i - (_slots[i].hash & mask)) & mask) + 1);
    }
    return longest;
}

std::uint32_t NameIndex::hashOf(const std::string& name) {
    return static_cast<std::uint32_t>(SeededHash{}(name));
}

void NameIndex::insert(std::uint32_t hash, std::size_t position) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = hash & mask;
    while (_slots[i].position != 0) i = (i + 1) & mask;
    _slots[i] = {hash, static_cast<std::uint32_t>(position + 1)};
    ++_used;
}

void NameIndex::grow() {
    std::vector<Slot> old(2 * _slots.size());
    old.swap(_slots);
    _used = 0;
    for (const Slot& slot : old) {
        if (slot.position != 0) insert(slot.hash, slot.position - 1);
    }
}

}  // namespace tk
