// SPDX-License-Identifier: GPL-3.0-or-later
// A line of this game's moves from a position, and its check on the rules core.
#pragma once

#include <optional>
#include <vector>

#include "rules/TableRules.h"

namespace assist {

// One move of a line with the card it carries (for a run, the deepest of its cards), and whether the
// automatic play made it after the move before.
struct LineMove {
    rules::PlayerMove move;
    rules::CardCode card = rules::NO_CARD;
    bool automatic = false;
};

using Line = std::vector<LineMove>;

// The card a move takes from its source (for a run between columns, the deepest one it carries).
rules::CardCode cardMoved(const rules::Table& table, const rules::PlayerMove& move);

// Whether a home cell holds the card.
bool isHome(const rules::Table& table, rules::CardCode card);

// Makes an allowed move on the table as the game does, with the automatic play after it when on,
// and adds both to the line.
void playMove(rules::Table& table, const rules::PlayerMove& move, bool autoplay, Line& line);

// The moves made one after another on the rules core from the start, each with the automatic play
// after it when on; a home move goes to the home cell that takes its card, whatever its to says.
// Nothing when the rules refuse one of them (or it would carry other cards).
std::optional<Line> lineOfMoves(const rules::Table& start, bool autoplay, const std::vector<rules::PlayerMove>& moves);

// Plays the line on the table as the game would: every move must be allowed and carry the same
// cards, with the automatic play after each when on; a move of a card already home is skipped (the
// automatic play made it). Answers whether it got through; the table is where it stopped.
bool replayLine(rules::Table& table, bool autoplay, const Line& line);
// The line ends with every card home.
bool lineWins(const rules::Table& start, bool autoplay, const Line& line);

}  // namespace assist
