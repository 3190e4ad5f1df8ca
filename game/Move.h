// SPDX-License-Identifier: GPL-3.0-or-later
// A change to the board: one of the five kinds of move, whose legality and effect the rules on the
// table value decide. Carried out on the board, it glides card by card as its route goes and shows
// what it does through the application's move feedback; undone, its cards return at once.
#pragma once

#include <cstdint>

#include "rules/TableRules.h"

class Application;

class Move {
public:
    Move(Application* application, rules::MoveKind kind, int32_t from, int32_t to)
        : application(application), kind(kind), from(from), to(to)
    {
    }
    Move(const Move&) = delete;
    Move& operator=(const Move&) = delete;
    virtual ~Move() = default;

    // Asks the rules about the move on the board as it is now. Allowed, the selection goes, the cursor
    // goes to the destination and the cards travel their route; a run that needs more room than there
    // is shows the capacity box and clears the selection. Answers whether the move was made.
    bool execute();
    // Takes back the move that was the last one made: its cards return at once, the cursor goes to the
    // source.
    bool undo();
    // The move as the rules record it (count as the last execute found it).
    rules::PlayerMove recorded() const;

    Application* application;
    rules::MoveKind kind;
    int32_t from;
    int32_t to;
    // The cards the move carries: a run between columns as the last execute measured it, else 1.
    int32_t count = 1;
};
