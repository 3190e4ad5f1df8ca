// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play as a value: the cursor and the selection over the table, the moves the action key
// asks for, and the undo and redo history.
#include "rules/GameState.h"

namespace rules {

// Free functions over a GameState that turn the cursor and selection into a requested move and
// keep the undo history; none of them changes the table. The selection keeps the cursor's own row
// and column numbering, so the two compare directly, and moveBetween reads both to choose a move
// kind. The history is one list split by position: stepBack and stepForward only shift the split
// and hand out the move, leaving its effect on the table to the caller.
bool onFreeCell(const Cursor& cursor) { return cursor.row == kTopRow && cursor.column < kFreeCells; }
bool onHomeCell(const Cursor& cursor) { return cursor.row == kTopRow && cursor.column >= kFreeCells; }
bool onColumn(const Cursor& cursor) { return cursor.row == kColumnRow; }

Place cursorPlace(const Cursor& cursor)
{
    if (onColumn(cursor)) return columnPlace(cursor.column);
    if (onFreeCell(cursor)) return freeCellPlace(cursor.column);
    // Home cells share the top row after the free cells, so cursor column 6 is home cell 2;
    // placeCursorOn adds the same offset back.
    return homeCellPlace(cursor.column - kFreeCells);
}

void placeCursorOn(Cursor& cursor, Place place)
{
    cursor.row = place.kind == PlaceKind::Column ? kColumnRow : kTopRow;
    cursor.column = place.kind == PlaceKind::HomeCell ? place.index + kFreeCells : place.index;
}

void resetCursor(GameState& state)
{
    state.cursor.column = 0;
    state.cursor.row = kColumnRow;
    state.selection.row = kNoSelection;
    state.selection.column = 0;
}

bool selectionUnderCursor(const GameState& state)
{
    return state.selection.row == state.cursor.row && state.selection.column == state.cursor.column;
}

CardCode selectedCard(const GameState& state)
{
    const int32_t column = state.selection.column;
    if (state.selection.row == kTopRow && column >= 0 && column < kFreeCells) return state.table.freeCells[column];
    if (state.selection.row == kColumnRow && column >= 0 && column < kColumns) return state.table.columns[column].exposed();
    return NO_CARD;
}

void selectAtCursor(GameState& state)
{
    const int32_t at = state.cursor.column;
    // The row is tested first because the column number indexes a different array in each row. On
    // an empty place or a home cell the earlier selection stays as it was.
    const bool columnWithCards = onColumn(state.cursor) && !state.table.columns[at].empty();
    const bool freeCellWithCard = onFreeCell(state.cursor) && state.table.freeCells[at] != NO_CARD;
    if (columnWithCards || freeCellWithCard) {
        state.selection.row = state.cursor.row;
        state.selection.column = at;
    }
}

PlayerMove requestedMove(const MoveRequest& request)
{
    return PlayerMove{request.kind, static_cast<int8_t>(request.from), static_cast<int8_t>(request.to), 1};
}

std::optional<MoveRequest> moveFromSelection(const GameState& state) { return moveBetween(state.selection, state.cursor); }

std::optional<MoveRequest> moveBetween(const Selection& from, const Cursor& cursor)
{
    const int32_t selected = from.column;
    const int32_t at = cursor.column;
    // Negative over a free cell, so it is used only once onHomeCell has held.
    const int32_t home = at - kFreeCells;
    const bool columnSelected = from.row == kColumnRow;
    const bool freeCellSelected = from.row == kTopRow;
    if (columnSelected && onFreeCell(cursor)) return MoveRequest{MoveKind::ColumnToFreeCell, selected, at};
    if (columnSelected && onHomeCell(cursor)) return MoveRequest{MoveKind::ColumnToHomeCell, selected, home};
    if (freeCellSelected && onHomeCell(cursor)) return MoveRequest{MoveKind::FreeCellToHomeCell, selected, home};
    if (freeCellSelected && onColumn(cursor)) return MoveRequest{MoveKind::FreeCellToColumn, selected, at};
    if (columnSelected && onColumn(cursor) && at != selected) return MoveRequest{MoveKind::ColumnToColumn, selected, at};
    // Reached with nothing selected, from one free cell to another, and from a column to itself.
    return std::nullopt;
}

CardCode cardUnderCursor(const GameState& state)
{
    if (onColumn(state.cursor)) return state.table.columns[state.cursor.column].exposed();
    if (onFreeCell(state.cursor)) return state.table.freeCells[state.cursor.column];
    return NO_CARD;
}

void clearHistory(History& history)
{
    history.moves.clear();
    history.position = -1;
    history.length = 0;
}

void recordMove(History& history, const PlayerMove& move)
{
    ++history.position;
    // After the step position equals the number of moves kept, so the resize drops just the undone
    // ones. With five moves and two undone, position goes from 2 to 3, three moves stay and the
    // new one becomes moves[3]; length remains 5.
    history.moves.resize(static_cast<size_t>(history.position));
    history.moves.push_back(move);
    if (history.position >= history.length) history.length = history.position + 1;
}

const PlayerMove* stepBack(History& history)
{
    if (history.position < 0) return nullptr;
    --history.position;
    // The move stays in the list for stepForward. The pointer is good only until recordMove or
    // clearHistory changes the list.
    return &history.moves[static_cast<size_t>(history.position + 1)];
}

PlayerMove* stepForward(History& history)
{
    // Signed, so that an empty list gives size - 1 = -1 and the test below stops at position -1.
    const int32_t size = static_cast<int32_t>(history.moves.size());
    if (history.position < -1 || history.position >= size - 1) return nullptr;
    ++history.position;
    return &history.moves[static_cast<size_t>(history.position)];
}

std::vector<PlayerMove> movesMade(const History& history)
{
    const size_t made = static_cast<size_t>(history.position + 1);
    return std::vector<PlayerMove>(history.moves.begin(), history.moves.begin() + static_cast<std::ptrdiff_t>(made));
}

}  // namespace rules
