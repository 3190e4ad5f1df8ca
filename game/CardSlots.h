// SPDX-License-Identifier: GPL-3.0-or-later
// The board's places a card can lie on, and the card steps every move is made of on the board.
#pragma once

#include <cstdint>

#include "cards/Card.h"
#include "rules/TableRules.h"
#include "gfx/Point.h"
#include "gfx/Surface.h"

class FreecellGame;

// The card showing at the place (a column's exposed card, a pile's top card), or null.
Card* cardAt(FreecellGame& game, rules::Place place);
// Takes the showing card off the place; null when it is empty.
Card* takeCard(FreecellGame& game, rules::Place place);
// Lays the card on the place: into the free cell, on the end of the column or the top of the pile.
void putCard(FreecellGame& game, rules::Place place, Card* card);
// Where the view shows the place: a cell's card position, or where a column's next card would lie.
Point slotPosition(FreecellGame& game, Surface& surface, rules::Place place);
// One card from one place to another, shown gliding in the given number of steps.
void carryCard(FreecellGame& game, rules::Place from, rules::Place to, int32_t steps);
// The cards of a transfer as one block: they leave the end of one place and land on the other in
// their order, at once (nothing glides); no more than the place holds go.
void transferCards(FreecellGame& game, const rules::CardTransfer& transfer);

// Puts the cursor on the place: row 0 for the cells (home cells after the four free cells), row 1 for
// the columns.
void placeCursorOn(FreecellGame& game, rules::Place place);
