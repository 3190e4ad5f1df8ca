// The five kinds of move: between the columns, the free cells and the home cells.
#pragma once

#include <cstdint>

#include "game/Move.h"

class FreecellGame;

// The exposed card of a column into an empty free cell.
class ColumnToFreeCellMove : public Move {
public:
    using Move::Move;
    bool execute() override;
    bool undo() override;
};

// As many cards of the run at the end of one column as fit onto another, card by card through the
// empty free cells and columns.
class ColumnToColumnMove : public Move {
public:
    using Move::Move;
    bool execute() override;
    bool undo() override;

    int32_t count = 1;

private:
    // The number of cards to move by the run rule, or 0 when the run cannot go onto the column.
    int32_t runLengthToMove(FreecellGame& game) const;
};

// A free cell's card onto a column.
class FreeCellToColumnMove : public Move {
public:
    using Move::Move;
    bool execute() override;
    bool undo() override;
};

// A free cell's card onto its home cell.
class FreeCellToHomeCellMove : public Move {
public:
    using Move::Move;
    bool execute() override;
    bool undo() override;
};

// The exposed card of a column onto its home cell.
class ColumnToHomeCellMove : public Move {
public:
    using Move::Move;
    bool execute() override;
    bool undo() override;
};
