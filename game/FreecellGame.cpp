// SPDX-License-Identifier: GPL-3.0-or-later
// The board's game model: construction, clearing, the deal of a game number and the step table.
#include "game/FreecellGame.h"

#include "cards/Random.h"
#include "game/Application.h"
#include "game/GameController.h"
#include "platform/os/clock.h"

// Keeps the table's cards as pointers in cells and columns, and deals a game from its number. A
// deal empties the board, settles the number, shuffles the shoe with it and lays the cards out
// before drawing starts. The shoe starts out null, so it must exist before the first deal. The
// game number, screen state and won and lost lists live in the application's controller.
FreecellGame::FreecellGame(Application* owner)
    : application(owner), freeCells(FREE_CELL_COUNT), homeCells(HOME_CELL_COUNT), columns(COLUMN_COUNT),
      themes(THEME_COUNT), imageSheet(256, 128)
{
    for (int32_t i = 0; i < FREE_CELL_COUNT; ++i) freeCells[i] = nullptr;
    makeViewResources();
}

FreecellGame::~FreecellGame()
{
    for (int32_t i = 0; i < THEME_COUNT; ++i) delete themes[i];
    delete[] cardBackStrip;
    delete shoe;
}

void FreecellGame::clearBoard()
{
    for (int32_t i = 0; i < FREE_CELL_COUNT; ++i) freeCells[i] = nullptr;
    // Resetting the size empties a pile without deleting the cards it pointed to.
    for (int32_t i = 0; i < HOME_CELL_COUNT; ++i) homeCells[i].iSize = 0;
    for (int32_t i = 0; i < COLUMN_COUNT; ++i) columns[i].iSize = 0;
    cursorColumn = 0;
    cursorRow = 1;
    selectionRow = -1;
    selectionColumn = 0;
    GameController& gc = *application->controller;
    // A won list exactly at its limit empties both lists; otherwise only an overlong lost list is
    // trimmed.
    if (gc.wonGames.iSize == wonListLimit) {
        gc.wonGames.iSize = 0;
        gc.lostGames.iSize = 0;
    }
    if (gc.lostGames.iSize > lostListLimit) gc.trimLostGames();
}

void FreecellGame::deal(bool keepNumber)
{
    GameController& gc = *application->controller;
    clearBoard();
    // On an empty table the number already set is dealt, even when keepNumber is false.
    if (!keepNumber && gc.screenState != EmptyTable) {
        crt::srand(os::GetTickCount());
        int32_t a = crt::rand();
        int32_t b = crt::rand();
        gc.gameNumber = (a * b) % 1000000;
    }
    shoe->shuffle(static_cast<uint32_t>(gc.gameNumber));
    gc.screenState = Dealing;
    // Cards go row by row: card 7 ends the first row in column 7, card 8 returns to column 0.
    for (int32_t k = 0; shoe->next < shoe->cards.iSize; ++k) {
        GVector<Card*>& column = columns[k % COLUMN_COUNT];
        column[column.iSize] = shoe->dealCard(1);
    }
    Surface surface = screenSurface();
    drawDeal(surface, true);
}

int32_t FreecellGame::animationSteps() const
{
    // Slot 0 is filler, so speed indexes directly: speed 4 gives 12 steps, which Move::execute
    // halves to 6 for a run.
    static constexpr int32_t kStepsBySpeed[] = {0, 18, 16, 14, 12, 10, 8, 7, 6, 5, 4};
    int32_t speed = application->controller->animationSpeed;
    return speed >= 1 && speed <= 10 ? kStepsBySpeed[speed] : 0;
}

int32_t FreecellGame::emptyFreeCellCount() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < FREE_CELL_COUNT; ++i) count += freeCells[i] == nullptr ? 1 : 0;
    return count;
}

int32_t FreecellGame::emptyColumnCount(int32_t leaveOut) const
{
    int32_t count = 0;
    // An index outside 0 to 7, such as -1, leaves no column out.
    for (int32_t i = 0; i < COLUMN_COUNT; ++i) count += (i != leaveOut && columns[i].iSize == 0) ? 1 : 0;
    return count;
}
