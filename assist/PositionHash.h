// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a position's key, each added on its own so that a search can change one column's part
// and keep the rest: a column's hash sums a random word for each card at each depth, and the key sums
// the columns' hashes (mixed) and the free cells' words, so that neither the columns' order nor the
// free cells' makes another key.
#pragma once

#include <array>
#include <cstdint>

#include "assist/PositionKey.h"

namespace assist {

namespace hashing {

constexpr uint64_t splitMix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A word for each card (1 to 52) at each depth of a column (0 to 51), and one for each card in a cell
// (none for no card).
struct Words {
    std::array<std::array<uint64_t, 53>, 52> atDepth{};
    std::array<uint64_t, 53> inCell{};
    constexpr Words()
    {
        uint64_t seed = 0x5DEECE66Dull;
        for (auto& depth : atDepth) {
            for (uint64_t& word : depth) word = splitMix(seed++);
        }
        for (uint64_t& word : inCell) word = splitMix(seed++ ^ 0xA5A5A5A5A5A5A5A5ull);
        inCell[0] = 0;  // an empty cell adds nothing, without a branch
    }
};

inline constexpr Words kWords{};
inline const Words& words() { return kWords; }

inline uint64_t mixA(uint64_t h) { return splitMix(h ^ 0x2545F4914F6CDD1Dull); }
inline uint64_t mixB(uint64_t h) { return splitMix(h + 0x632BE59BD9B4E019ull); }

}  // namespace hashing

inline uint64_t columnHash(const uint8_t* cards, int32_t count)
{
    const hashing::Words& words = hashing::words();
    uint64_t h = 0;
    for (int32_t i = 0; i < count; ++i) h += words.atDepth[i][cards[i]];
    return h;
}

// The key's running sums.
struct PositionHash {
    uint64_t columnsA = 0;
    uint64_t columnsB = 0;
    uint64_t cellWords = 0;
    uint32_t homeWord = 0;

    void addColumn(uint64_t h)
    {
        columnsA += hashing::mixA(h);
        columnsB += hashing::mixB(h);
    }
    void removeColumn(uint64_t h)
    {
        columnsA -= hashing::mixA(h);
        columnsB -= hashing::mixB(h);
    }
    void addCell(uint8_t card) { cellWords += hashing::words().inCell[card]; }
    void removeCell(uint8_t card) { cellWords -= hashing::words().inCell[card]; }
    void setHome(const std::array<uint8_t, 4>& piles)
    {
        homeWord = static_cast<uint32_t>(piles[0] | piles[1] << 4 | piles[2] << 8 | piles[3] << 12);
    }

    PositionKey key() const
    {
        PositionKey key;
        key.high = columnsA + hashing::splitMix(cellWords ^ (static_cast<uint64_t>(homeWord) << 40));
        key.low = columnsB + hashing::splitMix(cellWords + homeWord * 0xD6E8FEB86659FD93ull + 1);
        if (key.high == 0 && key.low == 0) key.low = 1;  // zero marks an empty slot of a set
        return key;
    }
};

}  // namespace assist
