// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the play screen: cursor, selection, moves, hot keys, undo, redo, restart, new game.
#include "game/PlayControls.h"

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "game/Moves.h"
#include "game/Rules.h"
#include "sound/SoundEffects.h"

namespace {

constexpr int32_t TOP_ROW = 0;
constexpr int32_t COLUMN_ROW = 1;
constexpr int32_t NO_SELECTION = -1;
constexpr int32_t LAST_CURSOR_COLUMN = 7;

// The digits that stand in for the joystick.
struct DigitDirection {
    int32_t digit;
    int32_t key;
};
constexpr DigitDirection kDigitDirections[] = {
    {KEY_2, KEY_UP}, {KEY_4, KEY_LEFT}, {KEY_5, KEY_ACTION}, {KEY_6, KEY_RIGHT}, {KEY_8, KEY_DOWN},
};

int32_t joystickKey(int32_t key)
{
    for (const DigitDirection& entry : kDigitDirections) {
        if (entry.digit == key) return entry.key;
    }
    return key;
}

void click() { playSound(SOUND_CLICK, controller().soundsOn); }

bool onFreeCell(const FreecellGame& game) { return game.cursorRow == TOP_ROW && game.cursorColumn < FREE_CELL_COUNT; }
bool onHomeCell(const FreecellGame& game) { return game.cursorRow == TOP_ROW && game.cursorColumn >= FREE_CELL_COUNT; }
bool onColumn(const FreecellGame& game) { return game.cursorRow == COLUMN_ROW; }
int32_t cursorHomeCell(const FreecellGame& game) { return game.cursorColumn - FREE_CELL_COUNT; }

// The move the action key makes from the selection to the cursor, or null when it makes none.
Move* moveFromSelection(const FreecellGame& game)
{
    Application* app = game.application;
    int32_t selected = game.selectionColumn;
    int32_t at = game.cursorColumn;
    bool columnSelected = game.selectionRow == COLUMN_ROW;
    bool freeCellSelected = game.selectionRow == TOP_ROW;
    if (columnSelected && onFreeCell(game)) return new ColumnToFreeCellMove(app, selected, at);
    if (columnSelected && onHomeCell(game)) return new ColumnToHomeCellMove(app, selected, cursorHomeCell(game));
    if (freeCellSelected && onHomeCell(game)) return new FreeCellToHomeCellMove(app, selected, cursorHomeCell(game));
    if (freeCellSelected && onColumn(game)) return new FreeCellToColumnMove(app, selected, at);
    if (columnSelected && onColumn(game) && at != selected) return new ColumnToColumnMove(app, selected, at);
    return nullptr;
}

// Selects the card under the cursor when there is one to select.
void selectAtCursor(FreecellGame& game)
{
    int32_t at = game.cursorColumn;
    if ((onColumn(game) && game.columns[at].iSize > 0) || (onFreeCell(game) && game.freeCells[at] != nullptr)) {
        game.selectionRow = game.cursorRow;
        game.selectionColumn = at;
    }
}

// Select, deselect or move; false only when a move was refused.
bool actionKey(FreecellGame& game)
{
    if (Move* move = moveFromSelection(game)) return controller().addMove(move);
    if (game.selectionRow == game.cursorRow && game.selectionColumn == game.cursorColumn) {
        game.selectionRow = NO_SELECTION;
        return true;
    }
    selectAtCursor(game);
    return true;
}

// Key 1: the cursor column's exposed card into the first empty free cell.
bool freeCellHotKey(FreecellGame& game)
{
    if (!onColumn(game) || game.columns[game.cursorColumn].iSize == 0) return true;
    for (int32_t cell = 0; cell < FREE_CELL_COUNT; ++cell) {
        if (game.freeCells[cell] == nullptr) {
            return controller().addMove(new ColumnToFreeCellMove(game.application, game.cursorColumn, cell));
        }
    }
    return false;
}

// Key 3: the card under the cursor onto its home cell.
bool homeCellHotKey(FreecellGame& game)
{
    const Card* card = nullptr;
    if (onColumn(game)) {
        const GVector<Card*>& column = game.columns[game.cursorColumn];
        if (column.iSize > 0) card = column.storage[column.iSize - 1];
    } else if (onFreeCell(game)) {
        card = game.freeCells[game.cursorColumn];
    }
    if (card == nullptr) return false;
    int32_t home = homeCellFor(game, *card);
    if (home < 0) return false;
    Application* app = game.application;
    if (onColumn(game)) return controller().addMove(new ColumnToHomeCellMove(app, game.cursorColumn, home));
    return controller().addMove(new FreeCellToHomeCellMove(app, game.cursorColumn, home));
}

// The abandoned game counts as lost: gamesPlayed goes up and the streak ends.
void countAbandonedGame()
{
    GameController& gc = controller();
    gc.recordLoss(gc.gameNumber);
    ++gc.gamesPlayed;
    gc.currentStreak = 0;
    gc.statisticsBackup.currentStreak = 0;
}

}  // namespace

bool handlePlayKey(FreecellGame& game, int32_t key)
{
    switch (joystickKey(key)) {
        case KEY_UP:
            click();
            game.cursorRow = TOP_ROW;
            return true;
        case KEY_DOWN:
            click();
            game.cursorRow = COLUMN_ROW;
            return true;
        case KEY_LEFT:
            click();
            game.cursorColumn = game.cursorColumn == 0 ? LAST_CURSOR_COLUMN : game.cursorColumn - 1;
            return true;
        case KEY_RIGHT:
            click();
            game.cursorColumn = game.cursorColumn == LAST_CURSOR_COLUMN ? 0 : game.cursorColumn + 1;
            return true;
        case KEY_ACTION:
            return actionKey(game);
        case KEY_1:
            return freeCellHotKey(game);
        case KEY_3:
            return homeCellHotKey(game);
        case KEY_7:
            controller().undoMove();
            return true;
        case KEY_9:
            controller().redoMove();
            return true;
        case KEY_STAR:
            restartGame();
            return true;
        default:
            return true;
    }
}

void startFreshGame()
{
    GameController& gc = controller();
    bool abandonedWasWon = gc.screenState == GameWon || (gc.screenState == Menu && gc.previousScreenState == GameWon);
    if (!abandonedWasWon) countAbandonedGame();
    startNewGame(false);
}

void restartGame()
{
    countAbandonedGame();
    startNewGame(true);
}

void startNewGame(bool keepNumber)
{
    click();
    controller().newGame(keepNumber);
}
