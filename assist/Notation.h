// SPDX-License-Identifier: GPL-3.0-or-later
// Moves in the standard notation of solitaire solvers: columns 1-8, free cells a-d, home h, source
// first ("3a", "a5", "4h", "18"). How many cards a column move carries is the rules' to decide.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/TableRules.h"

namespace assist {

std::string moveNotation(const rules::PlayerMove& move);
// The place a move leaves from or goes to, as one character ("3", "a", "h").
std::string placeNotation(rules::PlaceKind kind, int32_t index);
std::string fromNotation(const rules::PlayerMove& move);
std::string toNotation(const rules::PlayerMove& move);

// The move the text names, when the rules allow it on the table (home: the home cell that takes the
// card; a free cell to a free cell is no move of this game).
std::optional<rules::PlayerMove> parseMoveNotation(const rules::Table& table, std::string_view text);

}  // namespace assist
