// SPDX-License-Identifier: GPL-3.0-or-later
// A position's fingerprint for the searches' memory of positions seen: the same for every table that
// plays alike (free cells in any order, columns in any order, home cells by suit, not by place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/Table.h"

namespace assist {

struct PositionKey {
    uint64_t high = 0;
    uint64_t low = 0;
    bool operator==(const PositionKey& other) const { return high == other.high && low == other.low; }
};

// 128 bits: two positions that differ share a key with a chance far below one in 2^64 for any number
// of positions a search can hold.
PositionKey positionKey(const rules::Table& table);

// An open-addressing set of keys that grows by doubling; answers whether a key was new.
class PositionSet {
public:
    explicit PositionSet(size_t initialCapacity = 1 << 12);
    bool insert(const PositionKey& key);
    size_t size() const { return count; }
    void clear();

private:
    void grow();
    std::vector<PositionKey> slots;  // the all-zero key marks an empty slot
    size_t count = 0;
    size_t mask = 0;
};

}  // namespace assist
