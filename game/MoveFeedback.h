// SPDX-License-Identifier: GPL-3.0-or-later
// What the game shows while it deals and carries out moves: the deal's first card, a card's glide,
// the flick, the box when a run needs more room than there is, and the end of a won game. The game
// asks for each at the moment the phone showed it; the app shows them on the screen and the speaker,
// and the silent feedback shows nothing (for tests, a solver or a hint that try moves on a game).
#pragma once

#include <cstdint>

#include "rules/TableRules.h"

class GameController;

class MoveFeedback {
public:
    virtual ~MoveFeedback() = default;
    // A new deal is on the table: its animation starts with the first card's flight.
    virtual void showDealStart(GameController& game) = 0;
    // The card has been taken off its place and lands on the other when this returns: shown gliding
    // there in the given number of steps (none: the next frame simply shows it there).
    virtual void showGlide(GameController& game, rules::CardCode card, rules::Place from, rules::Place to,
                           int32_t steps) = 0;
    // A move was recorded.
    virtual void playMoveSound(GameController& game) = 0;
    // A run onto a column that holds cards is longer than the room to carry it.
    virtual void showCapacityBox(GameController& game, int32_t capacity, int32_t count) = 0;
    // The last card went home: the won board, shown before the win is recorded.
    virtual void showWonBoard(GameController& game) = 0;
    // After the win was recorded: the box that says so.
    virtual void showWinBox(GameController& game) = 0;
};

// Shows nothing and waits for nothing.
class SilentMoves : public MoveFeedback {
public:
    void showDealStart(GameController&) override {}
    void showGlide(GameController&, rules::CardCode, rules::Place, rules::Place, int32_t) override {}
    void playMoveSound(GameController&) override {}
    void showCapacityBox(GameController&, int32_t, int32_t) override {}
    void showWonBoard(GameController&) override {}
    void showWinBox(GameController&) override {}
};
