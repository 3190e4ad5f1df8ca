// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the searches together.
#include "assist/PositionSolver.h"

#include "assist/LineShortening.h"
#include "assist/LineTranslation.h"
#include "assist/OwnSearch.h"
#include "assist/PackedTable.h"

namespace assist {

namespace {

// The library's presets: "looking-glass" moves runs and finds lines fast; "toons-for-twenty-
// somethings" moves single cards only, so that its scans cover every position this game can reach.
constexpr const char* kRunPreset = "lg";
constexpr const char* kSingleCardPreset = "tfts";

bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

}  // namespace

SolveSettings SolveSettings::commandLine()
{
    SolveSettings settings;
    // Every deal from 0 to 999999 is answered within these (the hardest one lost, proved by our own
    // search after 737,000 positions).
    settings.own = SearchLimits{1500000, 4000000};
    return settings;
}

PositionSolver::PositionSolver(SolveSettings settings)
    : settings(settings)
{
}

LibrarySolver& PositionSolver::library(std::unique_ptr<LibrarySolver>& solver, const char* preset)
{
    // Made when first needed: most positions never need the library.
    if (!solver) solver = std::make_unique<LibrarySolver>(preset);
    return *solver;
}

PositionSolver::~PositionSolver() = default;

Answer PositionSolver::solve(const rules::Table& table, bool autoplay, const std::atomic<bool>* cancel)
{
    std::vector<rules::PlayerMove> moves;
    Answer answer = searchOwn(table, autoplay, settings.own, cancel, &moves);
    uint64_t spent = answer.iterations;
    if (answer.outcome == Outcome::Winnable) {
        // Our own search's moves shortened into a line, replayed once on the rules core; the line they
        // make as they are should that fail (never: the packed moves are the rules core's).
        std::optional<Line> shortened = shortenMoves(table, autoplay, moves);
        if (shortened && lineWins(table, autoplay, *shortened)) {
            answer.line = std::move(*shortened);
            return answer;
        }
        answer.line = packedLine(table, autoplay, moves);
        if (!lineWins(table, autoplay, answer.line)) {
            answer.outcome = Outcome::Unknown;
            answer.line.clear();
        }
        return answer;
    }
    auto done = [&](Answer found) {
        found.iterations = spent;
        if (found.outcome != Outcome::Winnable) return found;
        // The one replay on the rules core of what the packed tables made.
        Line shortened = shortenLine(table, autoplay, found.line);
        if (lineWins(table, autoplay, shortened)) {
            found.line = std::move(shortened);
        } else if (!lineWins(table, autoplay, found.line)) {
            found.outcome = Outcome::Unknown;  // never: the packed moves are the rules core's
            found.line.clear();
        }
        return found;
    };
    if (answer.outcome != Outcome::Unknown || cancelled(cancel)) return done(answer);

    // The run preset's "unsolvable" proves nothing here: it does not try every single-card move.
    LibraryResult found = library(runMoves, kRunPreset).solve(table, settings.runs.iterations, settings.runs.states, cancel);
    spent += found.iterations;
    if (cancelled(cancel)) return Answer{};
    if (found.outcome == LibraryOutcome::Solved) {
        answer = fromLibraryLine(table, autoplay, found, cancel);
        spent += answer.iterations;
        if (answer.outcome == Outcome::Winnable || cancelled(cancel)) return done(answer);
    }

    found = library(singleCards, kSingleCardPreset).solve(table, settings.single.iterations, settings.single.states, cancel);
    spent += found.iterations;
    if (cancelled(cancel)) return Answer{};
    if (found.outcome == LibraryOutcome::Unsolvable) {
        Answer lost;
        lost.outcome = Outcome::Lost;
        lost.engine = Engine::Library;
        return done(lost);
    }
    if (found.outcome == LibraryOutcome::Solved) {
        answer = fromLibraryLine(table, autoplay, found, cancel);
        spent += answer.iterations;
        if (answer.outcome == Outcome::Winnable || cancelled(cancel)) return done(answer);
    }
    return done(Answer{});
}

Answer PositionSolver::fromLibraryLine(const rules::Table& start, bool autoplay, const LibraryResult& found,
                                       const std::atomic<bool>* cancel)
{
    Translation translation = translateLibraryLine(start, autoplay, found.moves);
    Answer answer;
    answer.line = std::move(translation.line);
    answer.engine = Engine::Library;
    if (!translation.complete) {
        // Most often a few moves from where this game's rules needed another way.
        Answer rest = searchOwn(translation.reached, autoplay, settings.finish, cancel);
        answer.iterations = rest.iterations;
        if (rest.outcome != Outcome::Winnable) return Answer{Outcome::Unknown, {}, Engine::None, rest.iterations};
        answer.line.insert(answer.line.end(), rest.line.begin(), rest.line.end());
        answer.engine = Engine::Both;
    }
    answer.outcome = lineWins(start, autoplay, answer.line) ? Outcome::Winnable : Outcome::Unknown;
    if (answer.outcome != Outcome::Winnable) answer.line.clear();
    return answer;
}

}  // namespace assist
