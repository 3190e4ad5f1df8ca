// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play: its making, clearing the table, the deal of a game number and the step table.
#include "game/GameController.h"

#include "cards/Random.h"
#include "game/MoveFeedback.h"
#include "platform/os/clock.h"
#include "rules/Deal.h"

namespace {

constexpr int32_t kGameNumbers = 1000000;

}  // namespace

GameController::GameController(MoveFeedback& feedback, Settings* settings) : feedback(feedback), settings(settings)
{
    loadRecords();
}

void GameController::clearBoard()
{
    state.table = rules::Table{};
    rules::resetCursor(state);
    if (records.wonGames.iSize == records.wonListLimit) {
        records.wonGames.iSize = 0;
        records.lostGames.iSize = 0;
    }
    if (records.lostGames.iSize > records.lostListLimit) records.trimLostGames();
}

void GameController::deal(bool keepNumber)
{
    clearBoard();
    if (!keepNumber && screenState != EmptyTable) {
        crt::srand(os::GetTickCount());
        int32_t a = crt::rand();
        int32_t b = crt::rand();
        state.gameNumber = (a * b) % kGameNumbers;
    }
    screenState = Dealing;
    state.table = rules::dealtTable(state.gameNumber);
    view.dealtCount = 0;
    feedback.showDealStart(*this);
}

int32_t GameController::animationSteps() const
{
    static constexpr int32_t kStepsBySpeed[] = {0, 18, 16, 14, 12, 10, 8, 7, 6, 5, 4};
    return animationSpeed >= 1 && animationSpeed <= 10 ? kStepsBySpeed[animationSpeed] : 0;
}
