// SPDX-License-Identifier: GPL-3.0-or-later
// Position fingerprints and the set that holds them.
#include "assist/PositionKey.h"

#include <algorithm>
#include <array>

namespace assist {

namespace {

constexpr uint64_t kPrimeA = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kPrimeB = 0xC2B2AE3D27D4EB4Full;

uint64_t mix(uint64_t x)
{
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 32);
}

struct ColumnHash {
    uint64_t a;
    uint64_t b;
    bool operator<(const ColumnHash& other) const { return a != other.a ? a < other.a : b < other.b; }
};

ColumnHash hashColumn(const rules::Column& column)
{
    uint64_t a = 0x243F6A8885A308D3ull;
    uint64_t b = 0x13198A2E03707344ull;
    for (int32_t i = 0; i < column.size; ++i) {
        a = (a ^ column.cards[i]) * kPrimeA;
        b = (b + column.cards[i] + 1) * kPrimeB;
        b ^= b >> 29;
    }
    return {mix(a ^ column.size), mix(b + column.size)};
}

}  // namespace

PositionKey positionKey(const rules::Table& table)
{
    std::array<ColumnHash, rules::kColumns> columns;
    for (int32_t c = 0; c < rules::kColumns; ++c) columns[c] = hashColumn(table.columns[c]);
    std::sort(columns.begin(), columns.end());
    std::array<rules::CardCode, rules::kFreeCells> cells = table.freeCells;
    std::sort(cells.begin(), cells.end());
    uint64_t piles = 0;  // the height of each suit's home pile, four bits a suit
    for (rules::CardCode top : table.homeCells) {
        if (top != rules::NO_CARD) piles |= static_cast<uint64_t>(rules::pileSize(top)) << (4 * rules::suitOf(top));
    }
    uint64_t cellWord = 0;
    for (rules::CardCode card : cells) cellWord = (cellWord << 8) | card;
    PositionKey key;
    key.high = mix(piles * kPrimeA + cellWord);
    key.low = mix(cellWord * kPrimeB + piles + 1);
    for (const ColumnHash& column : columns) {
        key.high = mix(key.high * kPrimeA + column.a);
        key.low = mix((key.low ^ column.b) * kPrimeB);
    }
    if (key.high == 0 && key.low == 0) key.low = 1;  // zero marks an empty slot
    return key;
}

PositionSet::PositionSet(size_t initialCapacity)
{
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
    count = 0;
    for (const PositionKey& key : old) {
        if (key.high != 0 || key.low != 0) insert(key);
    }
}

}  // namespace assist
