// SPDX-License-Identifier: GPL-3.0-or-later
// The packed entries of the lost-games list: the game number above bit 9, the loss's age below.
#pragma once

#include <cstdint>

// Ages run 0 to 511; the game number keeps the 23 bits above them.
constexpr int32_t LOSS_AGE_BITS = 9;
constexpr int32_t LOSS_AGE_MASK = 0x1FF;
constexpr int32_t LOSS_AGE_LIMIT = LOSS_AGE_MASK + 1;

// The two's-complement reading of 32 bits, spelled out so that no conversion is left to the compiler.
constexpr int32_t toSigned(uint32_t bits)
{
    return bits <= 0x7FFFFFFFu ? static_cast<int32_t>(bits) : -static_cast<int32_t>(~bits) - 1;
}

// Packs with unsigned arithmetic, so that any game number, negative or huge, packs without undefined
// behaviour; a number outside the 23 bits an entry holds keeps only its low 23 bits.
constexpr int32_t packLostEntry(int32_t gameNumber, int32_t age)
{
    uint32_t bits = (static_cast<uint32_t>(gameNumber) << LOSS_AGE_BITS) |
                    (static_cast<uint32_t>(age) & static_cast<uint32_t>(LOSS_AGE_MASK));
    return toSigned(bits);
}

// The entry shifted right by 9 with the sign kept; written so that it is well defined for negative
// entries too (the complement of a negative value is not negative).
constexpr int32_t lostGameNumber(int32_t entry)
{
    return entry >= 0 ? entry >> LOSS_AGE_BITS : ~(~entry >> LOSS_AGE_BITS);
}

constexpr int32_t lostEntryAge(int32_t entry) { return static_cast<int32_t>(static_cast<uint32_t>(entry) & LOSS_AGE_MASK); }

// The game number an entry made from this number shows.
constexpr int32_t storableLostNumber(int32_t gameNumber) { return lostGameNumber(packLostEntry(gameNumber, 0)); }
