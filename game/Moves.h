// SPDX-License-Identifier: GPL-3.0-or-later
// The five kinds of move: between the columns, the free cells and the home cells.
#pragma once

#include <cstdint>

#include "game/Move.h"

// The exposed card of a column into an empty free cell.
class ColumnToFreeCellMove : public Move {
public:
    ColumnToFreeCellMove(Application* application, int32_t column, int32_t freeCell)
        : Move(application, rules::MoveKind::ColumnToFreeCell, column, freeCell)
    {
    }
};

// As many cards of the run at the end of one column as fit onto another, card by card through the
// empty free cells and columns.
class ColumnToColumnMove : public Move {
public:
    ColumnToColumnMove(Application* application, int32_t fromColumn, int32_t toColumn)
        : Move(application, rules::MoveKind::ColumnToColumn, fromColumn, toColumn)
    {
    }
};

// A free cell's card onto a column.
class FreeCellToColumnMove : public Move {
public:
    FreeCellToColumnMove(Application* application, int32_t freeCell, int32_t column)
        : Move(application, rules::MoveKind::FreeCellToColumn, freeCell, column)
    {
    }
};

// A free cell's card onto its home cell.
class FreeCellToHomeCellMove : public Move {
public:
    FreeCellToHomeCellMove(Application* application, int32_t freeCell, int32_t homeCell)
        : Move(application, rules::MoveKind::FreeCellToHomeCell, freeCell, homeCell)
    {
    }
};

// The exposed card of a column onto its home cell.
class ColumnToHomeCellMove : public Move {
public:
    ColumnToHomeCellMove(Application* application, int32_t column, int32_t homeCell)
        : Move(application, rules::MoveKind::ColumnToHomeCell, column, homeCell)
    {
    }
};
