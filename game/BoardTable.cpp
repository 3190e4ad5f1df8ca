// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the board into a table value.
#include "game/BoardTable.h"

#include "game/FreecellGame.h"

namespace rules {

Column columnOf(const GVector<Card*>& pile)
{
    Column column;
    // Reads at most kDeckSize cards. Entries are dereferenced unchecked, so a pile must hold no
    // null.
    for (int32_t i = 0; i < pile.iSize && i < kDeckSize; ++i) column.push(codeOf(*pile.storage[i]));
    return column;
}

CardCode topOf(const GVector<Card*>& pile) { return pile.iSize == 0 ? NO_CARD : codeOf(*pile.storage[pile.iSize - 1]); }

Table tableOf(const FreecellGame& game)
{
    Table table;
    for (int32_t c = 0; c < kColumns; ++c) table.columns[c] = columnOf(game.columns[c]);
    for (int32_t f = 0; f < kFreeCells; ++f) {
        const Card* card = game.freeCells[f];
        table.freeCells[f] = card == nullptr ? NO_CARD : codeOf(*card);
    }
    // Only the top card of each home pile is kept; the cards beneath it are not in the table. An
    // empty pile gives NO_CARD.
    for (int32_t h = 0; h < kHomeCells; ++h) table.homeCells[h] = topOf(game.homeCells[h]);
    return table;
}

}  // namespace rules
