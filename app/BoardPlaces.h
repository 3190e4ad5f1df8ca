// SPDX-License-Identifier: GPL-3.0-or-later
// Where the board shows its places and their cards on the display, from the table's own layout: what
// the pointer takes, what the marks over the display frame and where a carried run lies.
#pragma once

#include <cstdint>

#include "game/TableRules.h"

struct DisplayBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
};

// The top-left corner of card `depth` (0 the first) of a column holding `count` cards.
int32_t columnX(int32_t column);
int32_t columnCardY(int32_t column, int32_t count, int32_t depth);
// A free cell's or home cell's card box.
DisplayBox cellBox(rules::Place cell);
// The cards of a column from the one at `depth` to the exposed one; an empty column's outline.
DisplayBox columnCardsBox(const rules::Table& table, int32_t column, int32_t depth);
// Where a column's next card would lie.
DisplayBox nextCardBox(const rules::Table& table, int32_t column);
// What the board shows of a place: a cell's card box, or a column's exposed card (its outline when empty).
DisplayBox placeBox(const rules::Table& table, rules::Place place);
// A place and the halo or cursor frame the board may draw around it, as far down as its cards reach.
DisplayBox placeStrip(rules::Place place);
