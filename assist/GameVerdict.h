// The verdict on a game: the answer for the position on the table, and the last position of the
// game's history from which a win was still possible; as JSON for the headless assist command.
#pragma once

#include <atomic>
#include <string>

#include "assist/PositionSolver.h"
#include "game/PlayedGame.h"

namespace assist {

struct GameVerdict {
    Answer answer;
    // The number of moves made at the last position known winnable (all of them when the table is);
    // -1 when none is known.
    int32_t lastWinnableMove = -1;
};

// Once a game is lost, every later position is lost too: the last winnable one is found by halving.
GameVerdict judgeGame(const rules::PlayedGame& game, PositionSolver& solver, const std::atomic<bool>* cancel = nullptr);

// {"verdict": "winnable", "moves": ["3a", ...], "hint": {"from": "3", "to": "a"}, "lastWinnableMove": N};
// the hint is null when there is no line.
std::string gameVerdictJson(const GameVerdict& verdict);

}  // namespace assist
