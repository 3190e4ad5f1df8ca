// SPDX-License-Identifier: GPL-3.0-or-later
// The moves shown on the phone's screen and heard from its speaker; while the side panel's Solve
// plays, its cards glide at Solve's own pace.
#include "app/PhoneFeedback.h"

#include <cstdio>

#include "app/SolverPanelHost.h"
#include "game/Application.h"
#include "game/BoardView.h"
#include "game/CardSlots.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "lib/MessagePump.h"
#include "screens/MessageBox.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"

namespace {

constexpr uint32_t kCapacityMessageTimeout = 3000;
constexpr uint32_t kWinMessageTimeout = 2000;
constexpr uint32_t kManyWinsMessageTimeout = 4000;

bool soundsOn(const FreecellGame& game) { return game.application->controller->soundsOn; }

}  // namespace

// The screen is drawn without the card, then the card glides from one place to the other.
void PhoneFeedback::showGlide(FreecellGame& game, Card& card, rules::Place from, rules::Place to, int32_t steps)
{
    // With animation off the next frame simply shows the card in its new place.
    if (steps == 0) return;
    if (const SolverPanelHost* panel = solverPanel()) steps = panel->glideSteps(steps, game.animationSteps());
    Surface surface = screenSurface();
    drawScreen(game, surface);
    Point start = slotPosition(game, surface, from);
    Point end = slotPosition(game, surface, to);
    animateCard(surface, &card, start, end, steps);
}

void PhoneFeedback::playMoveSound(FreecellGame& game) { playSound(SOUND_FLICK, soundsOn(game)); }

void PhoneFeedback::showCapacityBox(FreecellGame& game, int32_t capacity, int32_t count)
{
    char text[100];
    std::snprintf(text, sizeof text, "There is only enough room to move %d cards, and you need to move %d.", capacity,
                  count);
    Surface surface = screenSurface();
    showMessageBox(surface, text, "ERROR", SOUND_REFUSAL, soundsOn(game), kCapacityMessageTimeout);
}

void PhoneFeedback::showWonBoard(FreecellGame& game)
{
    Surface surface = screenSurface();
    drawScreen(game, surface);
    pumpMessages();
}

// A full list of won games is congratulated on its own.
void PhoneFeedback::showWinBox(FreecellGame& game)
{
    Surface surface = screenSurface();
    const GameController& gc = *game.application->controller;
    if (gc.wonGames.iSize == game.wonListLimit) {
        char text[80];
        std::snprintf(text, sizeof text, "Congratulations.  You won %d unique games!!", game.wonListLimit);
        showMessageBox(surface, text, "Game Over", SOUND_WON, gc.soundsOn, kManyWinsMessageTimeout);
    } else {
        showMessageBox(surface, "You Won!", "Game Over", SOUND_WON, gc.soundsOn, kWinMessageTimeout);
    }
}

PhoneFeedback& phoneFeedback()
{
    static PhoneFeedback feedback;
    return feedback;
}
