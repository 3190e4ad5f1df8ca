// SPDX-License-Identifier: GPL-3.0-or-later
// The answer for a position, from three searches in turn, each within counted limits:
// 1. our own search on the exact rules: it answers every deal and nearly every position of a game,
//    most within a few hundred positions, and is all a build without Freecell Solver has (the page),
//    so that the same position gets the same line everywhere;
// 2. Freecell Solver with a preset that moves runs, for a line in the rare positions our own search
//    gives up on;
// 3. Freecell Solver with a single-card preset: its "unsolvable" is proof for this game (every
//    position this game reaches, a single-card game reaches too).
// A library line is made this game's move by move; where it cannot be (this game sends a run where
// the library moves one card, or moves a run longer than this game's room), our own search finishes
// from there. Every winnable answer's line is shortened and has been replayed on the rules core to
// the end.
#pragma once

#include <atomic>
#include <memory>

#include "assist/LibrarySolver.h"
#include "assist/Verdict.h"

namespace assist {

struct Translation;

// The defaults answer a position in a fraction of a second but for the hardest (at most a second or
// two and a few hundred megabytes); the command line's searches go further.
struct SolveSettings {
    SearchLimits own{100000, 2000000};     // our own search: positions expanded and remembered
    SearchLimits runs{100000, 200000};     // the run-moving preset: iterations and states
    SearchLimits single{150000, 300000};   // the single-card preset
    SearchLimits finish{20000, 200000};    // from where a library line could not be followed

    static SolveSettings commandLine();
};

// One per thread: it owns its library instances.
class PositionSolver {
public:
    explicit PositionSolver(SolveSettings settings = {});
    ~PositionSolver();
    PositionSolver(const PositionSolver&) = delete;
    PositionSolver& operator=(const PositionSolver&) = delete;

    // Unknown when cancel became true on the way.
    Answer solve(const rules::Table& table, bool autoplay, const std::atomic<bool>* cancel = nullptr);

private:
    // The library's line made this game's and finished by our own search where needed; unknown when
    // neither gives a line that wins.
    Answer fromLibraryLine(const rules::Table& start, bool autoplay, const LibraryResult& found,
                           const std::atomic<bool>* cancel);

    static LibrarySolver& library(std::unique_ptr<LibrarySolver>& solver, const char* preset);

    SolveSettings settings;
    std::unique_ptr<LibrarySolver> runMoves;
    std::unique_ptr<LibrarySolver> singleCards;
};

}  // namespace assist
