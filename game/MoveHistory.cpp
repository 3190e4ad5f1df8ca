// The move history of the controller: recording moves with undo and redo, the automatic play of safe
// cards to the home cells, and the win.
#include <cstdint>
#include <cstdio>

#include "app/Application.h"
#include "app/GameController.h"
#include "app/MainLoop.h"
#include "app/Shell.h"
#include "game/FreecellGame.h"
#include "game/Moves.h"
#include "game/Rules.h"
#include "screens/MessageBox.h"
#include "sound/SoundEffects.h"

namespace {

constexpr int32_t kInitialHistoryRoom = 500;
constexpr int32_t kPileSizeWhenWon = 13;
constexpr uint32_t kWinMessageTimeout = 2000;
constexpr uint32_t kManyWinsMessageTimeout = 4000;

bool allHomeCellsFull(const FreecellGame& game)
{
    for (int32_t h = 0; h < HOME_CELL_COUNT; ++h) {
        if (game.homeCells[h].iSize != kPileSizeWhenWon) return false;
    }
    return true;
}

}  // namespace

GameController::GameController(Application* owner)
    : application(owner), history(kInitialHistoryRoom), wonGames(4), lostGames(4)
{
    loadRecords();
}

GameController::~GameController() { deleteHistoryFrom(0); }

// Deletes the moves stored from the slot on up to historyLength - 1.
void GameController::deleteHistoryFrom(int32_t first)
{
    for (int32_t i = first < 0 ? 0 : first; i < historyLength && i < history.iCapacity; ++i) {
        delete history.storage[i];
        history.storage[i] = nullptr;
    }
}

void GameController::newGame(bool keepNumber)
{
    deleteHistoryFrom(0);
    history.iSize = 0;
    historyPosition = -1;
    historyLength = 0;
    if (screenState == Playing) {
        currentStreak = 0;
        currentStreakBackup = 0;
    }
    application->game->clearBoard();
    application->game->deal(keepNumber);
}

bool GameController::addMove(Move* move)
{
    if (move == nullptr) return false;
    if (screenState != Playing || !move->execute()) {
        delete move;
        return false;
    }
    ++historyPosition;
    // A new move makes the undone ones unreachable.
    deleteHistoryFrom(historyPosition);
    if (historyPosition >= historyLength) historyLength = historyPosition + 1;
    history[historyPosition] = move;
    history.setSize(historyPosition + 1);
    playSound(SOUND_FLICK, soundsOn);
    if (autoplay) runAutoplay();
    checkWin();
    return true;
}

void GameController::undoMove()
{
    if (historyPosition < 0) return;
    --historyPosition;
    history.storage[historyPosition + 1]->undo();
}

void GameController::redoMove()
{
    if (historyPosition < -1 || historyPosition >= history.iSize - 1) return;
    ++historyPosition;
    history.storage[historyPosition]->execute();
}

// Sends every safe card home, each as a recorded move of its own (which plays its own automatic
// play), until a whole pass finds nothing; the cursor stays where the player left it.
void GameController::runAutoplay()
{
    FreecellGame& game = *application->game;
    int32_t cursorRow = game.cursorRow;
    int32_t cursorColumn = game.cursorColumn;
    bool moved = false;
    do {
        moved = false;
        for (int32_t j = 0; j < COLUMN_COUNT; ++j) {
            GVector<Card*>& column = game.columns[j];
            if (column.iSize == 0) continue;
            const Card& card = *column.storage[column.iSize - 1];
            int32_t home = homeCellFor(game, card);
            if (home < 0 || !safeToSendHome(game, card)) continue;
            if (addMove(new ColumnToHomeCellMove(application, j, home))) moved = true;
        }
        for (int32_t k = 0; k < FREE_CELL_COUNT; ++k) {
            const Card* card = game.freeCells[k];
            if (card == nullptr) continue;
            int32_t home = homeCellFor(game, *card);
            if (home < 0 || !safeToSendHome(game, *card)) continue;
            if (addMove(new FreeCellToHomeCellMove(application, k, home))) moved = true;
        }
        game.cursorRow = cursorRow;
        game.cursorColumn = cursorColumn;
    } while (moved);
}

void GameController::checkWin()
{
    FreecellGame& game = *application->game;
    if (screenState != Playing || !allHomeCellsFull(game)) return;
    screenState = GameWon;
    Surface surface = screenSurface();
    drawScreen(game, surface);
    pumpMessages();
    recordWin();
    // The stored streak is checked only for being negative; a damaged one stops at the largest count.
    if (currentStreak < INT32_MAX) ++currentStreak;
    if (longestStreak < currentStreak) longestStreak = currentStreak;
    ++gamesPlayed;
    ++gamesWon;
    if (wonGames.iSize == game.wonListLimit) {
        char text[80];
        std::snprintf(text, sizeof text, "Congratulations.  You won %d unique games!!", game.wonListLimit);
        showMessageBox(surface, text, "Game Over", SOUND_WON, soundsOn, kManyWinsMessageTimeout);
    } else {
        showMessageBox(surface, "You Won!", "Game Over", SOUND_WON, soundsOn, kWinMessageTimeout);
    }
}
