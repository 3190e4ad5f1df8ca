// The FreeCell rules on single cards: colours, building down in the columns and up in the home cells.
#pragma once

#include <cstdint>

#include "cards/Card.h"
#include "game/FreecellGame.h"

// Red against black; a joker has neither colour.
inline bool differentColors(const Card& a, const Card& b) { return !sameColor(a, b); }

// A card may go onto a column whose exposed card is of the other colour and one rank higher; any card
// may go onto an empty column.
inline bool fitsOnColumn(const Card& card, const GVector<Card*>& column)
{
    if (column.iSize == 0) return true;
    const Card& exposed = *column.storage[column.iSize - 1];
    return differentColors(card, exposed) && exposed.rank == card.rank + 1;
}

// A home cell takes an ace when empty, otherwise the next card of its suit.
inline bool fitsOnHomeCell(const Card& card, const GVector<Card*>& pile)
{
    if (pile.iSize == 0) return card.rank == RANK_ACE;
    const Card& top = *pile.storage[pile.iSize - 1];
    return top.suit == card.suit && top.rank == card.rank - 1;
}

// The home cell that takes the card: the first empty one for an ace, else the first whose top card is
// of its suit and one rank lower; -1 when there is none.
inline int32_t homeCellFor(const FreecellGame& game, const Card& card)
{
    for (int32_t h = 0; h < HOME_CELL_COUNT; ++h) {
        if (fitsOnHomeCell(card, game.homeCells[h])) return h;
    }
    return -1;
}

// Whether some home cell's top card has the suit and at least the rank.
inline bool homeReaches(const FreecellGame& game, int32_t suit, int32_t rank)
{
    for (int32_t h = 0; h < HOME_CELL_COUNT; ++h) {
        const GVector<Card*>& pile = game.homeCells[h];
        if (pile.iSize == 0) continue;
        const Card& top = *pile.storage[pile.iSize - 1];
        if (top.suit == suit && top.rank >= rank) return true;
    }
    return false;
}

// Automatic play sends a card home only when no card of the other colour may still need it to build on:
// aces and twos always, a higher card once both piles of the other colour have reached the rank below.
inline bool safeToSendHome(const FreecellGame& game, const Card& card)
{
    if (card.rank < 2) return true;
    int32_t first = isRed(card.suit) ? SUIT_SPADES : SUIT_HEARTS;
    int32_t second = isRed(card.suit) ? SUIT_CLUBS : SUIT_DIAMONDS;
    return homeReaches(game, first, card.rank - 1) && homeReaches(game, second, card.rank - 1);
}
