// SPDX-License-Identifier: GPL-3.0-or-later
// Moves turned into the play controls' keys.
#include "assist/MoveKeys.h"

namespace assist {

namespace {

using rules::MoveKind;

// Both rows have eight places, so the same wrap serves both and a change of row keeps the column.
constexpr int32_t kPlacesInARow = 8;
constexpr int32_t kHomeColumn = 4;  // the first home cell's column in the top row

class KeyPlan {
public:
    explicit KeyPlan(PlayCursor& cursor) : cursor(cursor) {}

    // Going from column 1 to 6, right is 5, more than half the row, so three left keys are sent.
    // From 6 to 1, adding 8 before the remainder gives 3 and not a negative number. At a distance
    // of exactly 4 it goes right.
    void goTo(int32_t row, int32_t column)
    {
        if (row != cursor.row) keys.push_back(row == 0 ? "up" : "down");
        int32_t right = (column - cursor.column + kPlacesInARow) % kPlacesInARow;
        bool goRight = right <= kPlacesInARow / 2;
        for (int32_t i = 0; i < (goRight ? right : kPlacesInARow - right); ++i) keys.push_back(goRight ? "right" : "left");
        cursor.row = row;
        cursor.column = column;
    }

    void press(const char* key) { keys.push_back(key); }

    // Action on the source, then on the destination.
    void selectAndPlace(int32_t fromRow, int32_t fromColumn, int32_t toRow, int32_t toColumn)
    {
        goTo(fromRow, fromColumn);
        press("action");
        goTo(toRow, toColumn);
        press("action");
    }

    std::vector<std::string> keys;

private:
    // The caller's own cursor, changed in place, so that the keys of the next move start where
    // these end.
    PlayCursor& cursor;
};

}  // namespace

std::vector<std::string> keysForMove(const rules::Table& table, const rules::PlayerMove& move, PlayCursor& cursor)
{
    KeyPlan plan(cursor);
    if (cursor.selectionRow >= 0) {
        plan.goTo(cursor.selectionRow, cursor.selectionColumn);
        plan.press("action");
        cursor.selectionRow = -1;
    }
    switch (move.kind) {
        case MoveKind::ColumnToFreeCell:
            // The hot key names no cell, so it serves only when the cell it would pick is the one
            // the move wants. With cell 0 empty, a move to cell 2 has to be made by selecting and
            // placing.
            if (move.to == rules::firstEmptyFreeCell(table)) {
                plan.goTo(1, move.from);
                plan.press("1");
                // Set without keys, because the hot key itself brings the cursor here.
                cursor.row = 0;
                cursor.column = move.to;
            } else {
                plan.selectAndPlace(1, move.from, 0, move.to);
            }
            break;
        case MoveKind::ColumnToHomeCell:
        case MoveKind::FreeCellToHomeCell: {
            bool fromColumn = move.kind == MoveKind::ColumnToHomeCell;
            rules::CardCode card = fromColumn ? table.columns[move.from].exposed() : table.freeCells[move.from];
            if (rules::homeCellFor(table, card) == move.to) {
                plan.goTo(fromColumn ? 1 : 0, move.from);
                plan.press("3");
                cursor.row = 0;
                // Home cells follow the free cells in the top row: home cell 2 is column 6.
                cursor.column = kHomeColumn + move.to;
            } else {
                plan.selectAndPlace(fromColumn ? 1 : 0, move.from, 0, kHomeColumn + move.to);
            }
            break;
        }
        case MoveKind::FreeCellToColumn: plan.selectAndPlace(0, move.from, 1, move.to); break;
        case MoveKind::ColumnToColumn: plan.selectAndPlace(1, move.from, 1, move.to); break;
    }
    return plan.keys;
}

}  // namespace assist
