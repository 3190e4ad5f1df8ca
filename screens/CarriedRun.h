// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows of the cards the pointer carries, drawn with the game's own card drawing into
// pictures of their own (never into the display): the cards as they lay, and the place they left as
// the board shows it without them.
#pragma once

#include <cstdint>

#include "platform/os/pointer.h"
#include "rules/TableRules.h"

class GameController;

// The cards of the place from `depth` to its end (a cell's one card), drawn as they lie there, with
// the first card's corner at the picture's corner.
os::DisplayOverlay carriedCardsPicture(GameController& game, rules::Place from, int32_t depth);
// The place's strip (BoardLayout::placeStrip) as the board draws it with its cards from `depth` on
// taken away, nothing selected and no cursor, at its place on the display.
os::DisplayOverlay placeLeftBehind(GameController& game, rules::Place from, int32_t depth);
