// SPDX-License-Identifier: GPL-3.0-or-later
// Moves on the game in play: carrying them out card by card with their glides, recording them with
// undo and redo, the automatic play of safe cards to the home cells, and the win.
#include <cstdint>

#include "game/GameController.h"
#include "game/MoveFeedback.h"

using rules::MoveKind;
using rules::PlayerMove;
using rules::Verdict;

void GameController::newGame(bool keepNumber)
{
    rules::clearHistory(state.history);
    if (screenState == Playing) {
        currentStreak = 0;
        statisticsBackup.currentStreak = 0;
    }
    clearBoard();
    deal(keepNumber);
}

bool GameController::addMove(const std::optional<rules::MoveRequest>& request)
{
    if (!request) return false;
    PlayerMove move = rules::requestedMove(*request);
    if (screenState != Playing || !executeMove(move)) return false;
    rules::recordMove(state.history, move);
    feedback.playMoveSound(*this);
    if (state.autoplay) runAutoplay();
    checkWin();
    return true;
}

void GameController::undoMove()
{
    if (const PlayerMove* move = rules::stepBack(state.history)) takeBack(*move);
}

void GameController::redoMove()
{
    if (PlayerMove* move = rules::stepForward(state.history)) executeMove(*move);
}

bool GameController::executeMove(PlayerMove& move) { return carryOut(move, true); }

bool GameController::carryOut(PlayerMove& move, bool shown)
{
    const rules::Table table = state.table;
    const rules::MoveCheck check = rules::checkMove(table, move.kind, move.from, move.to);
    move.count = static_cast<int8_t>(check.count);
    if (check.verdict == Verdict::NeedsRoom) {
        if (shown) feedback.showCapacityBox(*this, check.capacity, check.count);
        state.selection.row = rules::kNoSelection;
        return false;
    }
    if (check.verdict != Verdict::Allowed) return false;

    state.selection.row = rules::kNoSelection;
    rules::placeCursorOn(state.cursor, rules::transferOf(move).to);
    if (!shown) {
        rules::applyMove(state.table, move);
        return true;
    }
    // A run's cards travel at twice the speed of a single card.
    const int32_t steps = move.kind == MoveKind::ColumnToColumn ? animationSteps() / 2 : animationSteps();
    for (const rules::CardStep& step : rules::moveRoute(table, move)) carryCard(step.from, step.to, steps);
    return true;
}

void GameController::layHistory(const rules::History& laid)
{
    for (const PlayerMove& kept : laid.moves) {
        PlayerMove move = kept;
        if (!carryOut(move, false)) break;  // not for moves that replay
        rules::recordMove(state.history, move);
    }
    const int32_t size = static_cast<int32_t>(state.history.moves.size());
    state.history.length = laid.length > size ? laid.length : size;
    while (state.history.position > laid.position) undoMove();
}

bool GameController::takeBack(const PlayerMove& move)
{
    const rules::CardTransfer back = rules::transferBack(move);
    rules::applyTransfer(state.table, back);
    rules::placeCursorOn(state.cursor, back.to);
    return true;
}

void GameController::carryCard(rules::Place from, rules::Place to, int32_t steps)
{
    const rules::CardCode card = rules::takeCard(state.table, from);
    if (card == rules::NO_CARD) return;
    feedback.showGlide(*this, card, from, to, steps);
    rules::putCard(state.table, to, card);
}

// Sends the safe cards home one at a time, each as a recorded move of its own, in the order the rules
// give them. Each move plays its own automatic play, so the last card's move is the one that sees the
// win; the cursor stays where the player left it.
void GameController::runAutoplay()
{
    const rules::Cursor cursor = state.cursor;
    while (std::optional<PlayerMove> next = rules::nextAutoplayMove(state.table)) {
        if (!addMove(rules::MoveRequest{next->kind, next->from, next->to})) break;  // the game was won meanwhile
    }
    state.cursor = cursor;
}

void GameController::checkWin()
{
    if (screenState != Playing || !rules::isWon(state.table)) return;
    screenState = GameWon;
    feedback.showWonBoard(*this);
    recordWin();
    // The stored streak is checked only for being negative; a damaged one stops at the largest count.
    if (currentStreak < INT32_MAX) ++currentStreak;
    if (longestStreak < currentStreak) longestStreak = currentStreak;
    ++gamesPlayed;
    ++gamesWon;
    feedback.showWinBox(*this);
}
