// SPDX-License-Identifier: GPL-3.0-or-later
// The table of a played game at any point of its moves.
#include "rules/PlayedGame.h"

namespace rules {

Table tableAfter(const PlayedGame& game, size_t count)
{
    Table table = game.table;
    for (size_t i = game.moves.size(); i > count; --i) undoMove(table, game.moves[i - 1]);
    return table;
}

}  // namespace rules
