// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a game number as text, made the way the board deals it: shuffle, then round-robin.
#include "game/DealListing.h"

#include <vector>

#include "cards/CardName.h"
#include "cards/PokerShoe.h"

std::string dealListing(int32_t gameNumber)
{
    PokerShoe shoe(1);
    shoe.shuffle(static_cast<uint32_t>(gameNumber));
    std::vector<std::string> columns(8);
    for (int32_t k = 0; shoe.next < shoe.cards.iSize; ++k) {
        std::string& column = columns[k % 8];
        if (!column.empty()) column += ' ';
        column += cardName(*shoe.dealCard(1));
    }
    std::string out;
    for (const std::string& column : columns) out += column + "\n";
    return out;
}
