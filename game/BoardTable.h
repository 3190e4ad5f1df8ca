// The board's cards as a table value, to try moves on without touching the board.
#pragma once

#include "cards/Card.h"
#include "game/Table.h"

class FreecellGame;

namespace rules {

inline CardCode codeOf(const CardBase& card) { return cardCode(card.rank, card.suit); }
Table tableOf(const FreecellGame& game);

}  // namespace rules
