// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a game number: the one shuffle, then round-robin into the columns.
#include "rules/Deal.h"

#include <array>

#include "rules/Shuffle.h"

namespace rules {

namespace {

// A new deck lies spades, clubs, hearts, diamonds, each from the ace to the king.
constexpr int32_t kSuitOrder[] = {0, 2, 1, 3};
constexpr int32_t kRanks = 13;

}  // namespace

Table dealtTable(int32_t gameNumber)
{
    std::array<CardCode, kDeckSize> deck{};
    int32_t n = 0;
    for (int32_t suit : kSuitOrder) {
        for (int32_t rank = 0; rank < kRanks; ++rank) deck[n++] = cardCode(rank, suit);
    }
    RandomSequence sequence;
    sequence.state = static_cast<uint32_t>(gameNumber);
    riffleShuffle(deck.data(), kDeckSize, [&sequence] { return sequence.next(); });
    Table table;
    for (int32_t k = 0; k < kDeckSize; ++k) table.columns[k % kColumns].push(deck[k]);
    return table;
}

}  // namespace rules
