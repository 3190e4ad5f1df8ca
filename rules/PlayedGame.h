// SPDX-License-Identifier: GPL-3.0-or-later
// A game as the solver sees it: the table now, the moves made since the deal as rules values (the
// automatic ones too, as the history keeps them), and whether the automatic play is on.
#pragma once

#include <cstddef>
#include <vector>

#include "rules/TableRules.h"

namespace rules {

struct PlayedGame {
    Table table;
    std::vector<PlayerMove> moves;  // the history up to its position: undone moves are not in it
    bool autoplay = true;
    int32_t gameNumber = 0;
    bool dealt = false;  // all 52 cards are on the table (not before the deal nor while it runs)
};

// The table after the first count moves of the game (count 0: as dealt), undoing from the table now.
Table tableAfter(const PlayedGame& game, size_t count);

}  // namespace rules
