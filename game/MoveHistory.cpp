// The move history of the controller: a new game empties it.
#include "app/Application.h"
#include "app/GameController.h"
#include "game/FreecellGame.h"
#include "game/Move.h"

GameController::GameController(Application* owner) : application(owner), history(500), wonGames(4), lostGames(4)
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
