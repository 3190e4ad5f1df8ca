// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the riffle shuffle over any sequence of cards, drawing from any generator.
#pragma once

#include <cstdint>
#include <vector>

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
