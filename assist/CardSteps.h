// SPDX-License-Identifier: GPL-3.0-or-later
// A line's moves by card and goal (a free cell, home, onto a named card or an empty column) rather
// than by place, so that they still mean the same on a table where the moves before them changed, or
// where free cells and columns lie in another order: how lines are shortened and followed.
#pragma once

#include <optional>
#include <vector>

#include "assist/Line.h"
#include "assist/PackedTable.h"

namespace assist {

enum class Goal : uint8_t { FreeCell, Home, Column };

// One move: the card it carries (for a run, its deepest card) and where it goes.
struct CardStep {
    uint8_t card = 0;
    Goal goal = Goal::Home;
    uint8_t onto = 0;  // for a column: the card it goes onto, 0 for an empty column

    bool sameGoal(const CardStep& other) const { return goal == other.goal && (goal != Goal::Column || onto == other.onto); }
    bool operator==(const CardStep& other) const { return card == other.card && sameGoal(other); }
};

// The step a move makes on the packed table it is made on.
CardStep stepOf(const PackedTable& table, const PackedLayout& layout, const rules::PlayerMove& move, uint8_t card);
// Where the card lies on the table, as the goal of a step that would put it back there.
CardStep placeOf(const PackedTable& table, const PackedLayout& layout, uint8_t card);
// The move of this game that makes the step on the table, when the rules allow it and it carries
// exactly the card and those above it (a free cell: the first empty one; an empty column: the first).
std::optional<rules::PlayerMove> moveFor(const PackedTable& table, const PackedLayout& layout, const CardStep& step);

// Every move of the line as a step, the automatic play's too, one for one, from the line's start.
std::vector<CardStep> stepsOf(const rules::Table& start, const Line& line);
// The steps made from the table as this game's moves, each with the automatic play after it when on;
// a step whose card is home already is passed over. Nothing when the rules refuse one (made on packed
// tables: the caller replays the line on the rules core).
std::optional<Line> lineOfSteps(const rules::Table& start, bool autoplay, const std::vector<CardStep>& steps);

}  // namespace assist
