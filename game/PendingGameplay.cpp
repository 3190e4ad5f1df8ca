// Temporary: the moves, the history's moves and the play controls until the gameplay lands.
// Whoever implements one of these removes it here; the file goes when it is empty.
#include "app/Application.h"
#include "app/GameController.h"
#include "app/MainLoop.h"
#include "game/Move.h"
#include "game/PlayControls.h"

bool GameController::addMove(Move* move)
{
    delete move;
    return false;
}
void GameController::undoMove() {}
void GameController::redoMove() {}
void GameController::checkWin() {}
void GameController::runAutoplay() {}

bool handlePlayKey(FreecellGame&, int32_t) { return true; }
void startFreshGame() { startNewGame(false); }
void restartGame() { startNewGame(true); }
