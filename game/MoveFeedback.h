// SPDX-License-Identifier: GPL-3.0-or-later
// What a move shows while the game carries it out: the card's glide, the flick, the box when a run
// needs more room than there is, and the end of a won game. The game asks for each at the moment the
// phone showed it; the app shows them on the screen and the speaker, and the silent feedback shows
// nothing (for tests, a solver or a hint that try moves on the board).
#pragma once

#include <cstdint>

#include "rules/TableRules.h"

class Card;
class FreecellGame;

class MoveFeedback {
public:
    virtual ~MoveFeedback() = default;
    // The card has been taken off its place and lands on the other when this returns: shown gliding
    // there in the given number of steps (none: the next frame simply shows it there).
    virtual void showGlide(FreecellGame& game, Card& card, rules::Place from, rules::Place to, int32_t steps) = 0;
    // A move was recorded.
    virtual void playMoveSound(FreecellGame& game) = 0;
    // A run onto a column that holds cards is longer than the room to carry it.
    virtual void showCapacityBox(FreecellGame& game, int32_t capacity, int32_t count) = 0;
    // The last card went home: the won board, shown before the win is recorded.
    virtual void showWonBoard(FreecellGame& game) = 0;
    // After the win was recorded: the box that says so.
    virtual void showWinBox(FreecellGame& game) = 0;
};

// Shows nothing and waits for nothing.
class SilentMoves : public MoveFeedback {
public:
    void showGlide(FreecellGame&, Card&, rules::Place, rules::Place, int32_t) override {}
    void playMoveSound(FreecellGame&) override {}
    void showCapacityBox(FreecellGame&, int32_t, int32_t) override {}
    void showWonBoard(FreecellGame&) override {}
    void showWinBox(FreecellGame&) override {}
};
