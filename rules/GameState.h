// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play as one value: the table, the player's cursor and selection, the moves made with
// their undo and redo history, the game number and the option the rules read (automatic play). It is
// the game's only card state; whatever shows the game reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/TableRules.h"

namespace rules {

// The cursor's two rows: the top row holds the free cells (columns 0 to 3) and the home cells (4 to
// 7), the bottom row the eight columns.
constexpr int32_t kTopRow = 0;
constexpr int32_t kColumnRow = 1;
constexpr int32_t kCursorColumns = kFreeCells + kHomeCells;
// The selection's row when nothing is selected.
constexpr int32_t kNoSelection = -1;

struct Cursor {
    int32_t row = kColumnRow;
    int32_t column = 0;
};

// A free cell (row 0) or a column (row 1) whose card the player took up; row -1 when none.
struct Selection {
    int32_t row = kNoSelection;
    int32_t column = 0;
};

// Every move of the game in order, the automatic ones too: moves[0..position] are made, the rest were
// undone and can be made again. length is one past the furthest slot a move reached since the deal.
struct History {
    std::vector<PlayerMove> moves;
    int32_t position = -1;
    int32_t length = 0;
};

struct GameState {
    Table table;
    Cursor cursor;
    Selection selection;
    History history;
    int32_t gameNumber = 0;
    bool autoplay = true;
};

// --- the cursor and the selection ---
bool onFreeCell(const Cursor& cursor);
bool onHomeCell(const Cursor& cursor);
bool onColumn(const Cursor& cursor);
// The place under the cursor: a free cell, a home cell or a column.
Place cursorPlace(const Cursor& cursor);
// Puts the cursor on the place: row 0 for the cells (home cells after the four free cells), row 1 for
// the columns.
void placeCursorOn(Cursor& cursor, Place place);
// The cursor where a new deal puts it, nothing selected.
void resetCursor(GameState& state);
// Whether the selection is the place under the cursor.
bool selectionUnderCursor(const GameState& state);
// The card the selection took up: a free cell's card or a column's exposed card; NO_CARD for none.
CardCode selectedCard(const GameState& state);
// Selects the card under the cursor when there is one to select (a free cell's or a column's).
void selectAtCursor(GameState& state);

// A move asked for, before the rules have counted what it carries.
struct MoveRequest {
    MoveKind kind;
    int32_t from;
    int32_t to;
};

PlayerMove requestedMove(const MoveRequest& request);
// The move the action key asks for from a selection to a place of the cursor, if it asks for one.
std::optional<MoveRequest> moveBetween(const Selection& from, const Cursor& to);
// The move the action key asks for from the selection to the cursor, if it asks for one.
std::optional<MoveRequest> moveFromSelection(const GameState& state);
// The card under the cursor that a hot key sends on: a column's exposed card or a free cell's card
// (NO_CARD on a home cell or an empty place).
CardCode cardUnderCursor(const GameState& state);

// --- the history ---
// Forgets every move: a new deal.
void clearHistory(History& history);
// Records a move just made; the undone moves after the position can no longer be made again.
void recordMove(History& history, const PlayerMove& move);
// The move undo takes back (the last one made), stepping the position back; null when none is made.
const PlayerMove* stepBack(History& history);
// The move redo makes again (the first one undone), stepping the position on; nothing when none is.
PlayerMove* stepForward(History& history);
// The moves made, in order: the history up to its position.
std::vector<PlayerMove> movesMade(const History& history);

}  // namespace rules
