// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's behaviour.
#include "assist/SolverPanel.h"

namespace assist {

namespace {

// Turns button presses into a sequence of phone keys, at most one a frame, and turns the judged
// position into the texts and button states to show. Each frame first stores the game and submits
// it for a verdict, then waits for the last posted key to take effect, and after that advances
// Rewind, Solve or the check for a winnable deal, in that order. Solve and Rewind share the
// posted-key state and are both reset by stop(), so starting one ends the other. Solve compares
// the table with the one it predicted before it begins another move.
constexpr const char* kUndoKey = "7";
constexpr const char* kNewGameKey = "soft1";
// A key the game has not taken after this many frames was refused or lost: Solve and Rewind stop.
constexpr int32_t kFramesForAKey = 100;

// A negative selectionRow means nothing is selected, so the selection columns are then ignored:
// two cursors at the same place with selectionRow -1 match even if their selectionColumn is 2 and
// 5.
bool samePlace(const PlayCursor& a, const PlayCursor& b)
{
    return a.row == b.row && a.column == b.column && a.selectionRow == b.selectionRow &&
           (a.selectionRow < 0 || a.selectionColumn == b.selectionColumn);
}

// Every key Solve and Rewind post changes one of these: the cursor, the selection, the cards or
// the history.
bool sameState(const PanelGame& a, const PanelGame& b)
{
    return samePlace(a.cursor, b.cursor) && a.played.table == b.played.table && a.played.moves == b.played.moves;
}

}  // namespace

// Empty both before a deal and while the verdict is still being worked out; callers take either as
// no answer yet.
std::optional<GameVerdict> SolverPanel::verdictNow()
{
    if (!game.played.dealt) return std::nullopt;
    return verdicts.verdict();
}

void SolverPanel::stop()
{
    solving = false;
    lastMoveAt.reset();
    solvingLine.clear();
    pendingKeys.clear();
    expected.reset();
    rewindTo = -1;
    whenPosted.reset();
}

std::optional<std::string> SolverPanel::post(const std::string& key)
{
    // The snapshot is what awaitingKey() compares later frames with, so it must hold the game as
    // it was before the key acts.
    whenPosted = game;
    framesWaited = 0;
    return key;
}

bool SolverPanel::awaitingKey()
{
    if (!whenPosted) return false;
    if (!sameState(*whenPosted, game)) {
        whenPosted.reset();
        return false;
    }
    // The count starts at 0 when the key is posted, so the 101st unchanged frame gives up. That
    // frame still answers true and posts nothing; stop() has cleared the snapshot, so the next one
    // is free to act.
    if (++framesWaited > kFramesForAKey) stop();
    return true;
}

void SolverPanel::observe(const PanelGame& now)
{
    // Must run before the stored game is replaced, as it compares the old one with the new: a hint
    // belongs to the position it was asked for.
    if (!sameGame(now.played, game.played)) hint.reset();
    game = now;
    if (game.played.dealt) verdicts.submit(game.played);
}

std::optional<std::string> SolverPanel::frame(const PanelGame& now)
{
    observe(now);
    if (!game.played.dealt || !game.playing) {
        stop();
        return std::nullopt;
    }
    // Comes before the steps below, so that a second key is never chosen from a table the first
    // has yet to change.
    if (awaitingKey()) return std::nullopt;
    if (rewindTo >= 0) return rewindStep();
    if (solving) return solveStep();
    // A deal is checked once, before its first move. checkedDeal is set when the verdict is in,
    // not before, so a slow verdict is asked for again; undoing back to the start does not repeat
    // the check, and a deal with an unknown verdict is kept.
    if (winnableOnly && game.played.moves.empty() && game.played.gameNumber != checkedDeal) {
        std::optional<GameVerdict> verdict = verdictNow();
        if (!verdict) return std::nullopt;  // still thinking: asked again next frame
        checkedDeal = game.played.gameNumber;
        if (verdict->answer.outcome == Outcome::Lost) return post(kNewGameKey);
    }
    return std::nullopt;
}

std::optional<std::string> SolverPanel::rewindStep()
{
    // With 40 moves played and a target of 36, undo is posted until the history holds 36 or fewer.
    if (static_cast<int32_t>(game.played.moves.size()) <= rewindTo) {
        rewindTo = -1;
        return std::nullopt;
    }
    return post(kUndoKey);
}

std::optional<std::string> SolverPanel::solveStep()
{
    if (pendingKeys.empty()) {
        // Reached when all keys of the previous move have been taken. The first move has no
        // expected table, so nothing is compared then.
        if (expected && game.played.table != *expected) {
            // Not where the line leads: something else moved the cards.
            stop();
            return std::nullopt;
        }
        // The next move the player makes; the automatic play makes the others itself.
        while (solvingNext < solvingLine.size() && isHome(game.played.table, solvingLine[solvingNext].card)) ++solvingNext;
        if (solvingNext >= solvingLine.size()) {
            stop();
            return std::nullopt;
        }
        // A move begun at 1000 ms lets the next begin at 1330. The unsigned difference stays right
        // when the tick count wraps round to zero.
        if (lastMoveAt && game.time - *lastMoveAt < SOLVE_MOVE_PERIOD_MS) return std::nullopt;
        lastMoveAt = game.time;
        const rules::PlayerMove& move = solvingLine[solvingNext].move;
        PlayCursor cursor = game.cursor;
        std::vector<std::string> keys = keysForMove(game.played.table, move, cursor);
        // Stored in reverse, so that pop_back() hands the keys out in their playing order.
        pendingKeys.assign(keys.rbegin(), keys.rend());
        rules::Table after = game.played.table;
        rules::applyMove(after, move);
        // With autoplay on, the game's table also shows the automatic moves that follow, so the
        // prediction must include them or the next comparison would stop Solve.
        if (game.played.autoplay) rules::runAutoplay(after);
        expected = after;
        ++solvingNext;
    }
    std::string key = pendingKeys.back();
    pendingKeys.pop_back();
    return post(key);
}

void SolverPanel::pressHint()
{
    std::optional<GameVerdict> verdict = verdictNow();
    // The held line's next move from the position now.
    if (verdict && verdict->answer.outcome == Outcome::Winnable && !verdict->answer.line.empty()) {
        hint = verdict->answer.line.front().move;
    }
}

void SolverPanel::pressSolve()
{
    if (solving) {
        stop();
        return;
    }
    std::optional<GameVerdict> verdict = verdictNow();
    if (!game.playing || !verdict || verdict->answer.outcome != Outcome::Winnable || verdict->answer.line.empty()) return;
    // stop() clears the line and any rewind target, so it has to come before the new line is
    // stored.
    stop();
    solving = true;
    solvingLine = verdict->answer.line;
    solvingNext = 0;
    hint.reset();
}

void SolverPanel::pressRewind()
{
    std::optional<GameVerdict> verdict = verdictNow();
    if (!game.playing || !verdict || verdict->answer.outcome == Outcome::Winnable || verdict->lastWinnableMove < 0) return;
    stop();
    rewindTo = verdict->lastWinnableMove;
}

void SolverPanel::playerInput() { stop(); }

// A posted new-deal key counts too, through whenPosted, though neither Solve nor Rewind is running
// then.
bool SolverPanel::busy() { return solving || rewindTo >= 0 || whenPosted.has_value() || verdicts.thinking(); }

PanelView SolverPanel::view()
{
    PanelView view;
    view.winnableOnly = winnableOnly;
    view.solving = solving;
    view.hint = hint;
    if (!game.played.dealt) return view;
    view.gameNumber = "Game " + std::to_string(game.played.gameNumber);
    if (rules::isWon(game.played.table)) {
        view.verdict = "Won";
        return view;
    }
    std::optional<GameVerdict> verdict = verdictNow();
    if (!verdict) {
        view.verdict = "Thinking...";
        return view;
    }
    switch (verdict->answer.outcome) {
        case Outcome::Winnable:
            view.verdict = "Winnable";
            view.hintAvailable = game.playing;
            view.solveAvailable = game.playing;
            break;
        case Outcome::Lost:
            // lastWinnableMove is a history length: at 36 a win was still possible after 36 moves,
            // so move 37 lost it. A negative value means no such position is known.
            view.verdict = verdict->lastWinnableMove >= 0
                               ? "Not winnable since move " + std::to_string(verdict->lastWinnableMove + 1)
                               : "Not winnable";
            break;
        case Outcome::Unknown: view.verdict = "Too hard to tell"; break;
    }
    // Also offered when the verdict is unknown, as long as an earlier position is known to be
    // winnable.
    view.rewindAvailable = game.playing && verdict->answer.outcome != Outcome::Winnable && verdict->lastWinnableMove >= 0;
    return view;
}

}  // namespace assist
