// The answer for a position, from three searches in turn, each within counted limits:
// 1. our own search on the exact rules, briefly: most deals and most positions of a game take it a
//    few hundred positions, and its lines are short;
// 2. Freecell Solver with a single-card preset: its "unsolvable" is proof for this game (every
//    position this game reaches, a single-card game reaches too); its line is made this game's, and
//    where it cannot be (this game sends a run where the library moves one card), our own search
//    finishes from there;
// 3. our own search at length, when the library reached its limit.
// Every winnable answer's line has been replayed on the rules core to the end.
#pragma once

#include <atomic>
#include <memory>

#include "assist/LibrarySolver.h"
#include "assist/Verdict.h"

namespace assist {

struct Translation;

struct SolveSettings {
    SearchLimits quick{3000, 60000};         // our own search first
    SearchLimits library{150000, 300000};    // then the library: iterations and states
    SearchLimits finish{20000, 200000};      // from where the library's line could not be followed
    SearchLimits thorough{150000, 600000};   // our own search when the library reached its limit
};

// One per thread: it owns a library instance.
class PositionSolver {
public:
    explicit PositionSolver(SolveSettings settings = {});
    ~PositionSolver();
    PositionSolver(const PositionSolver&) = delete;
    PositionSolver& operator=(const PositionSolver&) = delete;

    // Unknown when cancel became true on the way.
    Answer solve(const rules::Table& table, bool autoplay, const std::atomic<bool>* cancel = nullptr);

private:
    Answer fromLibraryLine(const rules::Table& start, bool autoplay, const Translation& translation,
                           const std::atomic<bool>* cancel);

    SolveSettings settings;
    std::unique_ptr<LibrarySolver> library;
};

}  // namespace assist
