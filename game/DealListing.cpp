// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a game number as text: the table the rules deal, column by column.
#include "game/DealListing.h"

#include "cards/CardName.h"
#include "rules/Deal.h"

std::string dealListing(int32_t gameNumber)
{
    const rules::Table table = rules::dealtTable(gameNumber);
    std::string out;
    for (const rules::Column& column : table.columns) {
        for (int32_t i = 0; i < column.size; ++i) {
            if (i > 0) out += ' ';
            out += cardName(column.cards[static_cast<size_t>(i)]);
        }
        out += "\n";
    }
    return out;
}
