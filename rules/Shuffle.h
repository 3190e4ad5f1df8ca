// SPDX-License-Identifier: GPL-3.0-or-later
// The shuffle of the game: the phone runtime's random sequence and the riffle passes drawn from it,
// over any sequence of cards. A game number seeds it; one seed, one order.
#pragma once

#include <cstdint>
#include <vector>

namespace rules {

// A seeded shuffle is this many riffle passes.
constexpr int32_t kRifflePasses = 21;

// The phone runtime's linear congruential sequence: state := state * 214013 + 2531011 (mod 2^32),
// each value 0 to 32767.
struct RandomSequence {
    uint32_t state = 1;
    int32_t next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFFu);
    }
};

// Cut, riffle and rotate the n cards (each step drawing from the generator, as the phone did).
template <typename CardType, typename NextRandom>
void riffleCards(CardType* cards, int32_t n, NextRandom&& nextRandom)
{
    if (n <= 0) return;
    std::vector<CardType> scratch(cards, cards + n);

    // Cut into a left and a right packet.
    int32_t c = (nextRandom() % 10) + n / 2 - 5;
    if (c < 0) c = 0;
    if (c > n) c = n;

    // Riffle: up to a cards from the left, then up to b from the right, both drawn every round.
    int32_t k = 0, j = c, i = 0;
    while (k < c || j < n) {
        int32_t a = (nextRandom() % 2) + 1;
        int32_t b = (nextRandom() % 2) + 1;
        for (; a > 0 && k < c; --a) cards[i++] = scratch[k++];
        for (; b > 0 && j < n; --b) cards[i++] = scratch[j++];
    }

    // Rotate.
    for (int32_t l = 0; l < n; ++l) scratch[l] = cards[l];
    int32_t o = (nextRandom() % 10) + n / 2 - 5;
    for (int32_t l = 0; l < n; ++l) {
        int32_t from = (o + l) % n;
        if (from < 0) from += n;
        cards[l] = scratch[from];
    }
}

// The seeded shuffle: kRifflePasses riffle passes over the n cards.
template <typename CardType, typename NextRandom>
void riffleShuffle(CardType* cards, int32_t n, NextRandom&& nextRandom)
{
    for (int32_t pass = 0; pass < kRifflePasses; ++pass) riffleCards(cards, n, nextRandom);
}

}  // namespace rules
