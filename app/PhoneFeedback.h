// SPDX-License-Identifier: GPL-3.0-or-later
// What the game shows on the phone: the deal's first flight, the card gliding over the redrawn
// screen, the flick, the capacity box with the refusal sound, and the won board with its box and the
// winning sound.
#pragma once

#include "game/MoveFeedback.h"

class Application;

class PhoneFeedback : public MoveFeedback {
public:
    // The running game whose screen the feedback draws over (its message boxes wait on its phone).
    void show(Application& app) { shown = &app; }

    void showDealStart(GameController& game) override;
    void showGlide(GameController& game, rules::CardCode card, rules::Place from, rules::Place to,
                   int32_t steps) override;
    void playMoveSound(GameController& game) override;
    void showCapacityBox(GameController& game, int32_t capacity, int32_t count) override;
    void showWonBoard(GameController& game) override;
    void showWinBox(GameController& game) override;

private:
    Application* shown = nullptr;
};
