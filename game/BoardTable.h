// SPDX-License-Identifier: GPL-3.0-or-later
// The board's cards as a table value, to try moves on without touching the board.
#pragma once

#include "cards/Card.h"
#include "rules/Table.h"
#include "lib/GVector.h"

class FreecellGame;

namespace rules {

inline CardCode codeOf(const CardBase& card) { return cardCode(card.rank, card.suit); }
// A pile of the board's cards, from its first card to its last, as a column of the table.
Column columnOf(const GVector<Card*>& pile);
// The top card of a pile of the board, NO_CARD when it is empty.
CardCode topOf(const GVector<Card*>& pile);
Table tableOf(const FreecellGame& game);

}  // namespace rules
