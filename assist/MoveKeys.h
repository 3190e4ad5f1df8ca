// SPDX-License-Identifier: GPL-3.0-or-later
// The phone keys that make a move of a line, as the play controls take them: how the Solve of the
// desktop's side panel plays a line through the game's own keys.
#pragma once

#include <string>
#include <vector>

#include "rules/TableRules.h"

namespace assist {

// The board's play cursor and selection: row 0 holds the free cells (columns 0-3) and the home cells
// (4-7), row 1 the columns; a selection row of -1 is none.
struct PlayCursor {
    int32_t row = 1;
    int32_t column = 0;
    int32_t selectionRow = -1;
    int32_t selectionColumn = 0;
};

// The key names (of the phone's key table) that make the move on the table from where the cursor
// is: a selection is cleared first (action on it), the cursor goes the shorter way round, then hot key
// 1 (a column's card into the first empty free cell), hot key 3 (a card to the home cell that takes
// it), or action on the source and again on the destination. The cursor is left on the move's
// destination and the selection cleared, as the game leaves them.
std::vector<std::string> keysForMove(const rules::Table& table, const rules::PlayerMove& move, PlayCursor& cursor);

}  // namespace assist
