// SPDX-License-Identifier: GPL-3.0-or-later
// Lines made shorter once they are found: where a line comes back to a position it has been in, the
// moves between are cut out; a card's two moves in a row (through a free cell, or from column to
// column) become one where the rules allow the direct move, and two that undo each other go; a card
// sent home by a move of the player's is left to the automatic play where the line still wins.
#pragma once

#include <optional>
#include <vector>

#include "assist/Line.h"

namespace assist {

// The line, which wins from the start, shortened: it wins too, and no two of the positions it passes
// through (the start and the position after each of the player's moves) are alike. A line that does not
// win comes back as it was. Made on packed tables: the caller replays it on the rules core.
Line shortenLine(const rules::Table& start, bool autoplay, const Line& line);
// The same for the line the player's moves make, each with the automatic play after it when on (as
// our own search answers them); nothing when they do not win.
std::optional<Line> shortenMoves(const rules::Table& start, bool autoplay, const std::vector<rules::PlayerMove>& moves);

// How many of the line's moves are the player's (the automatic play makes the others).
size_t playerMoveCount(const Line& line);

}  // namespace assist
