// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict on a game: the answer for the position on the table, and the last position of the
// game's history from which a win was still possible; as JSON for the headless assist command.
#pragma once

#include <atomic>
#include <string>
#include <unordered_map>

#include "assist/PositionKey.h"
#include "assist/PositionSolver.h"
#include "rules/PlayedGame.h"

namespace assist {

struct GameVerdict {
    Answer answer;
    // The number of moves made at the last position known winnable (all of them when the table is);
    // -1 when none is known.
    int32_t lastWinnableMove = -1;
};

// What is known of positions already judged, winnable or lost (never unknown, which a later search
// with the same limits would only repeat), so that a game judged after every move finds the last
// winnable position of its history without searching again. Bounded: emptied when it grows full.
class VerdictMemory {
public:
    std::optional<Outcome> recall(const rules::Table& table, bool autoplay) const;
    void remember(const rules::Table& table, bool autoplay, Outcome outcome);
    size_t size() const { return known.size(); }

private:
    static constexpr size_t kLimit = 1 << 16;
    struct KeyHash {
        size_t operator()(const PositionKey& key) const { return static_cast<size_t>(key.low); }
    };
    std::unordered_map<PositionKey, Outcome, KeyHash> known;
};

// Once a game is lost, every later position is lost too: the last winnable one is found by halving
// the history (what memory holds first).
GameVerdict judgeGame(const rules::PlayedGame& game, PositionSolver& solver, const std::atomic<bool>* cancel = nullptr,
                      VerdictMemory* memory = nullptr);

// {"verdict": "winnable", "moves": ["3a", ...], "hint": {"from": "3", "to": "a"}, "lastWinnableMove": N};
// the hint is null when there is no line.
std::string gameVerdictJson(const GameVerdict& verdict);

}  // namespace assist
