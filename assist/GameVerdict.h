// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict on a game, from the line the solver holds for it: the line found for the deal, kept
// while the player follows it (a move that leads to a position further along it keeps it, from there)
// and searched anew for the position a player leaves it for. What is held after the moves made is
// worked out from the deal and those moves alone, so a new run that replays them holds the same line.
// The answer for the position now is the rest of that line; the last position of the history from
// which a win was possible comes with it. As JSON for the headless assist command.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "assist/CardSteps.h"
#include "assist/PositionSolver.h"
#include "rules/PlayedGame.h"

namespace assist {

struct GameVerdict {
    // For a winnable position the rest of the held line, from the position now.
    Answer answer;
    // The number of moves made at the last position known winnable (all of them when the table is);
    // -1 when none is known.
    int32_t lastWinnableMove = -1;
};

// Judges one game after another, keeping what it found for the positions of the game's history, so
// that a game judged after each move searches only where the player left the line (an undo goes
// back to what was held there). Another deal, or the automatic play turned on or off, starts afresh.
class GameJudge {
public:
    explicit GameJudge(SolveSettings settings = {});
    ~GameJudge();
    GameJudge(const GameJudge&) = delete;
    GameJudge& operator=(const GameJudge&) = delete;

    // Unknown, with nothing kept of the unfinished search, when cancel became true on the way.
    GameVerdict judge(const rules::PlayedGame& game, const std::atomic<bool>* cancel = nullptr);

private:
    struct HeldLine;
    struct Held;

    Held searchFrom(const rules::Table& table, const std::atomic<bool>* cancel);
    Held afterMove(const Held& before, const rules::Table& table, const rules::PlayerMove& move, const rules::Table& after,
                   const std::atomic<bool>* cancel);
    GameVerdict verdictAt(const rules::Table& table) const;

    PositionSolver solver;
    // The game the positions below are of: its number, deal and automatic play, and its moves.
    int32_t gameNumber = -1;
    rules::Table deal;
    bool autoplay = true;
    std::vector<rules::PlayerMove> moves;
    std::vector<Held> held;  // for the deal and after each of the moves, as far as judged
};

// The verdict on the game from a judge of its own (a headless run's assist command).
GameVerdict judgeGame(const rules::PlayedGame& game);

// {"verdict": "winnable", "moves": ["3a", ...], "hint": {"from": "3", "to": "a"}, "lastWinnableMove": N};
// the hint is null when there is no line.
std::string gameVerdictJson(const GameVerdict& verdict);

}  // namespace assist
