// SPDX-License-Identifier: GPL-3.0-or-later
// What a move shows on the phone: the card gliding over the redrawn screen, the flick, the capacity
// box with the refusal sound, and the won board with its box and the winning sound.
#pragma once

#include "game/MoveFeedback.h"

class PhoneFeedback : public MoveFeedback {
public:
    void showGlide(FreecellGame& game, Card& card, rules::Place from, rules::Place to, int32_t steps) override;
    void playMoveSound(FreecellGame& game) override;
    void showCapacityBox(FreecellGame& game, int32_t capacity, int32_t count) override;
    void showWonBoard(FreecellGame& game) override;
    void showWinBox(FreecellGame& game) override;
};

// The one the game's start-up gives the Application.
PhoneFeedback& phoneFeedback();
