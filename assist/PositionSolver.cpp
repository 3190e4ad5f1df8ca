// Putting the searches together.
#include "assist/PositionSolver.h"

#include "assist/LineTranslation.h"
#include "assist/OwnSearch.h"

namespace assist {

namespace {

// The library's preset: single-card moves only, so that its lines are near this game's.
constexpr const char* kPreset = "tfts";

bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

Answer withIterations(Answer answer, uint64_t before)
{
    answer.iterations += before;
    return answer;
}

}  // namespace

PositionSolver::PositionSolver(SolveSettings settings) : settings(settings), library(std::make_unique<LibrarySolver>(kPreset)) {}

PositionSolver::~PositionSolver() = default;

Answer PositionSolver::solve(const rules::Table& table, bool autoplay, const std::atomic<bool>* cancel)
{
    Answer quick = searchOwn(table, autoplay, settings.quick, cancel);
    if (quick.outcome != Outcome::Unknown || cancelled(cancel)) return quick;

    LibraryResult found = library->solve(table, settings.library.iterations, settings.library.states);
    uint64_t spent = quick.iterations + found.iterations;
    if (cancelled(cancel)) return Answer{};
    if (found.outcome == LibraryOutcome::Unsolvable) {
        Answer lost;
        lost.outcome = Outcome::Lost;
        lost.engine = Engine::Library;
        lost.iterations = spent;
        return lost;
    }
    if (found.outcome == LibraryOutcome::Solved) {
        Translation translation = translateLibraryLine(table, autoplay, found.moves);
        return withIterations(fromLibraryLine(table, autoplay, translation, cancel), spent);
    }
    return withIterations(searchOwn(table, autoplay, settings.thorough, cancel), spent);
}

Answer PositionSolver::fromLibraryLine(const rules::Table& start, bool autoplay, const Translation& translation,
                                       const std::atomic<bool>* cancel)
{
    Answer answer;
    answer.line = translation.line;
    answer.engine = Engine::Library;
    if (!translation.complete) {
        // Most often a few moves from where this game's rules needed another way.
        Answer rest = searchOwn(translation.reached, autoplay, settings.finish, cancel);
        answer.iterations = rest.iterations;
        if (rest.outcome == Outcome::Winnable) {
            answer.line.insert(answer.line.end(), rest.line.begin(), rest.line.end());
            answer.engine = Engine::Both;
        } else {
            answer.line.clear();
        }
    }
    if (!answer.line.empty() && lineWins(start, autoplay, answer.line)) {
        answer.outcome = Outcome::Winnable;
        return answer;
    }
    if (cancelled(cancel)) return Answer{};
    return withIterations(searchOwn(start, autoplay, settings.thorough, cancel), answer.iterations);
}

}  // namespace assist
