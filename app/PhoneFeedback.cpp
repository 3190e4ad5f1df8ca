// SPDX-License-Identifier: GPL-3.0-or-later
// The game shown on the phone's screen and heard from its speaker; while the side panel's Solve
// plays, its cards glide at Solve's own pace.
#include "app/PhoneFeedback.h"

#include <cstdio>

#include "app/SolverPanelHost.h"
#include "game/BoardDrawing.h"
#include "game/BoardLayout.h"
#include "lib/MessagePump.h"
#include "screens/Application.h"
#include "screens/MessageBox.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"

namespace {

constexpr uint32_t kCapacityMessageTimeout = 3000;
constexpr uint32_t kWinMessageTimeout = 2000;
constexpr uint32_t kManyWinsMessageTimeout = 4000;

}  // namespace

void PhoneFeedback::showDealStart(GameController& game)
{
    Surface surface = screenSurface();
    drawDeal(game, surface, true);
}

// The screen is drawn without the card, then the card glides from one place to the other.
void PhoneFeedback::showGlide(GameController& game, rules::CardCode card, rules::Place from, rules::Place to,
                              int32_t steps)
{
    // With animation off the next frame simply shows the card in its new place.
    if (steps == 0) return;
    if (const SolverPanelHost* panel = solverPanel()) steps = panel->glideSteps(steps, game.animationSteps());
    Surface surface = screenSurface();
    drawScreen(*shown, surface);
    const BoardLayout layout(game.state.table);
    animateCard(game, surface, &game.view.face(card), layout.slot(from).topLeft(), layout.slot(to).topLeft(), steps);
}

void PhoneFeedback::playMoveSound(GameController& game) { playSound(SOUND_FLICK, game.soundsOn); }

void PhoneFeedback::showCapacityBox(GameController& game, int32_t capacity, int32_t count)
{
    char text[100];
    std::snprintf(text, sizeof text, "There is only enough room to move %d cards, and you need to move %d.", capacity,
                  count);
    Surface surface = screenSurface();
    showMessageBox(shown->input, surface, text, "ERROR", SOUND_REFUSAL, game.soundsOn, kCapacityMessageTimeout);
}

void PhoneFeedback::showWonBoard(GameController& /*game*/)
{
    Surface surface = screenSurface();
    drawScreen(*shown, surface);
    pumpMessages();
}

// A full list of won games is congratulated on its own.
void PhoneFeedback::showWinBox(GameController& game)
{
    Surface surface = screenSurface();
    const Records& records = game.records;
    if (records.wonGames.iSize == records.wonListLimit) {
        char text[80];
        std::snprintf(text, sizeof text, "Congratulations.  You won %d unique games!!", records.wonListLimit);
        showMessageBox(shown->input, surface, text, "Game Over", SOUND_WON, game.soundsOn, kManyWinsMessageTimeout);
    } else {
        showMessageBox(shown->input, surface, "You Won!", "Game Over", SOUND_WON, game.soundsOn, kWinMessageTimeout);
    }
}
