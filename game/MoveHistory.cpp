// SPDX-License-Identifier: GPL-3.0-or-later
// The move history of the controller: recording moves with undo and redo, the automatic play of safe
// cards to the home cells, and the win.
#include <cstdint>

#include "game/Application.h"
#include "game/BoardTable.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/MoveFeedback.h"
#include "game/Moves.h"

namespace {

constexpr int32_t kInitialHistoryRoom = 500;

}  // namespace

GameController::GameController(Application* owner)
    : application(owner), history(kInitialHistoryRoom), wonGames(4), lostGames(4)
{
    loadRecords();
}

GameController::~GameController() = default;

// Drops the moves stored from the slot on up to historyLength - 1.
void GameController::deleteHistoryFrom(int32_t first)
{
    for (int32_t i = first < 0 ? 0 : first; i < historyLength && i < history.iCapacity; ++i) history.storage[i].reset();
}

void GameController::newGame(bool keepNumber)
{
    deleteHistoryFrom(0);
    history.iSize = 0;
    historyPosition = -1;
    historyLength = 0;
    if (screenState == Playing) {
        currentStreak = 0;
        statisticsBackup.currentStreak = 0;
    }
    application->game->clearBoard();
    application->game->deal(keepNumber);
}

bool GameController::addMove(std::unique_ptr<Move> move)
{
    if (move == nullptr) return false;
    if (screenState != Playing || !move->execute()) return false;
    ++historyPosition;
    // A new move makes the undone ones unreachable.
    deleteHistoryFrom(historyPosition);
    if (historyPosition >= historyLength) historyLength = historyPosition + 1;
    history[historyPosition] = std::move(move);
    history.setSize(historyPosition + 1);
    application->feedback().playMoveSound(*application->game);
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

std::unique_ptr<Move> GameController::boardMove(const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::ColumnToFreeCell: return std::make_unique<ColumnToFreeCellMove>(application, move.from, move.to);
        case rules::MoveKind::ColumnToColumn: return std::make_unique<ColumnToColumnMove>(application, move.from, move.to);
        case rules::MoveKind::FreeCellToColumn: return std::make_unique<FreeCellToColumnMove>(application, move.from, move.to);
        case rules::MoveKind::FreeCellToHomeCell:
            return std::make_unique<FreeCellToHomeCellMove>(application, move.from, move.to);
        case rules::MoveKind::ColumnToHomeCell: return std::make_unique<ColumnToHomeCellMove>(application, move.from, move.to);
    }
    return nullptr;
}

// Sends the safe cards home one at a time, each as a recorded move of its own, in the order the rules
// give them. Each move plays its own automatic play, so the last card's move is the one that sees the
// win; the cursor stays where the player left it.
void GameController::runAutoplay()
{
    FreecellGame& game = *application->game;
    const int32_t cursorRow = game.cursorRow;
    const int32_t cursorColumn = game.cursorColumn;
    while (std::optional<rules::PlayerMove> next = rules::nextAutoplayMove(rules::tableOf(game))) {
        if (!addMove(boardMove(*next))) break;  // the game was won meanwhile
    }
    game.cursorRow = cursorRow;
    game.cursorColumn = cursorColumn;
}

void GameController::checkWin()
{
    FreecellGame& game = *application->game;
    if (screenState != Playing || !rules::isWon(rules::tableOf(game))) return;
    screenState = GameWon;
    MoveFeedback& feedback = application->feedback();
    feedback.showWonBoard(game);
    recordWin();
    // The stored streak is checked only for being negative; a damaged one stops at the largest count.
    if (currentStreak < INT32_MAX) ++currentStreak;
    if (longestStreak < currentStreak) longestStreak = currentStreak;
    ++gamesPlayed;
    ++gamesWon;
    feedback.showWinBox(game);
}
