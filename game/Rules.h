// SPDX-License-Identifier: GPL-3.0-or-later
// The FreeCell rules on the board's own cards: colours, building down in the columns and up in the
// home cells, and the safety rule of automatic play, each as the rules on the table value say it.
#pragma once

#include <cstdint>

#include "cards/Card.h"
#include "game/BoardTable.h"
#include "game/FreecellGame.h"
#include "rules/TableRules.h"

// Red against black; a joker has neither colour.
inline bool differentColors(const Card& a, const Card& b) { return !sameColor(a, b); }

// A card may go onto a column whose exposed card is of the other colour and one rank higher; any card
// may go onto an empty column.
inline bool fitsOnColumn(const Card& card, const GVector<Card*>& column)
{
    return rules::fitsOnColumn(rules::codeOf(card), rules::columnOf(column));
}

// A home cell takes an ace when empty, otherwise the next card of its suit.
inline bool fitsOnHomeCell(const Card& card, const GVector<Card*>& pile)
{
    return rules::fitsOnHomeCell(rules::codeOf(card), rules::topOf(pile));
}

// The home cell that takes the card: the first empty one for an ace, else the first whose top card is
// of its suit and one rank lower; -1 when there is none.
inline int32_t homeCellFor(const FreecellGame& game, const Card& card)
{
    return rules::homeCellFor(rules::tableOf(game), rules::codeOf(card));
}

// Whether some home cell's top card has the suit and at least the rank.
inline bool homeReaches(const FreecellGame& game, int32_t suit, int32_t rank)
{
    return rules::homeReaches(rules::tableOf(game), suit, rank);
}

// Automatic play sends a card home only when no card of the other colour may still need it to build on:
// aces and twos always, a higher card once both piles of the other colour have reached the rank below.
inline bool safeToSendHome(const FreecellGame& game, const Card& card)
{
    return rules::safeToSendHome(rules::tableOf(game), rules::codeOf(card));
}
