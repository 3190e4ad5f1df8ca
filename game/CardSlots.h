// The places a card can lie on the board, and the one-card step every move is made of.
#pragma once

#include <cstdint>

#include "cards/Card.h"
#include "gfx/Point.h"
#include "gfx/Surface.h"

class FreecellGame;

enum class SlotKind { FreeCell, HomeCell, Column };

struct Slot {
    SlotKind kind;
    int32_t index;
};

inline Slot freeCellSlot(int32_t index) { return Slot{SlotKind::FreeCell, index}; }
inline Slot homeCellSlot(int32_t index) { return Slot{SlotKind::HomeCell, index}; }
inline Slot columnSlot(int32_t index) { return Slot{SlotKind::Column, index}; }

inline bool isFreeCellIndex(int32_t index) { return index >= 0 && index < 4; }
inline bool isHomeCellIndex(int32_t index) { return index >= 0 && index < 4; }
inline bool isColumnIndex(int32_t index) { return index >= 0 && index < 8; }

// The card showing at the place (a column's exposed card, a pile's top card), or null.
Card* cardAt(FreecellGame& game, Slot slot);
// Takes the showing card off the place; null when it is empty.
Card* takeCard(FreecellGame& game, Slot slot);
// Lays the card on the place: into the free cell, on the end of the column or the top of the pile.
void putCard(FreecellGame& game, Slot slot, Card* card);
// Where the view shows the place: a cell's card position, or where a column's next card would lie.
Point slotPosition(FreecellGame& game, Surface& surface, Slot slot);
// Shows a card that was just taken off its source flying to its destination: the screen is drawn
// without it, then it glides in the given number of steps. Nothing is shown when steps is 0.
void glideCard(FreecellGame& game, Card* card, Slot from, Slot to, int32_t steps);
// One card from one place to another, shown gliding in the given number of steps.
void carryCard(FreecellGame& game, Slot from, Slot to, int32_t steps);

// Puts the cursor on the place: row 0 for the cells (home cells after the four free cells), row 1 for
// the columns.
void placeCursorOn(FreecellGame& game, Slot slot);
// A single-card move whose rule holds: the card leaves its source, the selection is cleared, the
// cursor goes to the destination, the card glides with the full step count and lands.
void moveSingleCard(FreecellGame& game, Slot from, Slot to);
// Takes a single-card move back: the card showing at the destination returns to the source, and the
// cursor goes to the source; nothing is shown gliding.
void returnSingleCard(FreecellGame& game, Slot from, Slot to);
