// SPDX-License-Identifier: GPL-3.0-or-later
// The table value: comparing columns and the deal of a game number.
#include "game/Table.h"

#include "cards/Random.h"
#include "cards/Riffle.h"

namespace rules {

namespace {

constexpr int32_t kRifflePasses = 21;
// The unshuffled deck, as a new deck lies: spades, clubs, hearts, diamonds, each ace to king.
constexpr int32_t kSuitOrder[] = {0, 2, 1, 3};

}  // namespace

bool Column::operator==(const Column& other) const
{
    if (size != other.size) return false;
    for (int32_t i = 0; i < size; ++i) {
        if (cards[i] != other.cards[i]) return false;
    }
    return true;
}

Table dealtTable(int32_t gameNumber)
{
    std::array<CardCode, kDeckSize> deck{};
    int32_t n = 0;
    for (int32_t suit : kSuitOrder) {
        for (int32_t rank = 0; rank < 13; ++rank) deck[n++] = cardCode(rank, suit);
    }
    crt::Generator generator;
    generator.state = static_cast<uint32_t>(gameNumber);
    for (int32_t pass = 0; pass < kRifflePasses; ++pass) {
        riffleCards(deck.data(), kDeckSize, [&generator] { return generator.next(); });
    }
    Table table;
    for (int32_t k = 0; k < kDeckSize; ++k) table.columns[k % kColumns].push(deck[k]);
    return table;
}

}  // namespace rules
