// Reading the board into a table value.
#include "game/BoardTable.h"

#include "game/FreecellGame.h"

namespace rules {

Table tableOf(const FreecellGame& game)
{
    Table table;
    for (int32_t c = 0; c < kColumns; ++c) {
        const GVector<Card*>& column = game.columns[c];
        for (int32_t i = 0; i < column.iSize && i < kDeckSize; ++i) table.columns[c].push(codeOf(*column.storage[i]));
    }
    for (int32_t f = 0; f < kFreeCells; ++f) {
        const Card* card = game.freeCells[f];
        table.freeCells[f] = card == nullptr ? NO_CARD : codeOf(*card);
    }
    for (int32_t h = 0; h < kHomeCells; ++h) {
        const GVector<Card*>& pile = game.homeCells[h];
        table.homeCells[h] = pile.iSize == 0 ? NO_CARD : codeOf(*pile.storage[pile.iSize - 1]);
    }
    return table;
}

}  // namespace rules
