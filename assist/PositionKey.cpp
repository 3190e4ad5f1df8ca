// SPDX-License-Identifier: GPL-3.0-or-later
// Position fingerprints and the set that holds them.
#include "assist/PositionKey.h"

#include <algorithm>

#include "assist/PackedTable.h"

namespace assist {

// Fingerprints a table through its packed form, and keeps fingerprints in a hash set with linear
// probing, where an all-zero key marks a free slot.
PositionKey positionKey(const rules::Table& table) { return packedKey(packTable(table)); }

PositionSet::PositionSet(size_t initialCapacity)
{
    // A power of two, so that mask can wrap an index: 100 asked for gives 128 slots.
    size_t capacity = 16;
    while (capacity < initialCapacity) capacity *= 2;
    slots.assign(capacity, PositionKey{});
    mask = capacity - 1;
}

void PositionSet::clear()
{
    std::fill(slots.begin(), slots.end(), PositionKey{});
    count = 0;
}

bool PositionSet::insert(const PositionKey& key)
{
    // At least half the slots stay free, which ends every probe: with 16 slots, a ninth key
    // doubles them first.
    if ((count + 1) * 2 > slots.size()) grow();
    for (size_t i = key.low & mask;; i = (i + 1) & mask) {
        if (slots[i] == key) return false;
        if (slots[i].high == 0 && slots[i].low == 0) {
            slots[i] = key;
            ++count;
            return true;
        }
    }
}

void PositionSet::grow()
{
    std::vector<PositionKey> old = std::move(slots);
    slots.assign(old.size() * 2, PositionKey{});
    mask = slots.size() - 1;
    // insert counts each key again as it is placed under the new mask.
    count = 0;
    for (const PositionKey& key : old) {
        if (key.high != 0 || key.low != 0) insert(key);
    }
}

}  // namespace assist
