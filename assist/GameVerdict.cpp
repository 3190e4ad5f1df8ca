// Judging a game and writing the verdict.
#include "assist/GameVerdict.h"

#include "assist/Notation.h"

namespace assist {

GameVerdict judgeGame(const rules::PlayedGame& game, PositionSolver& solver, const std::atomic<bool>* cancel)
{
    GameVerdict verdict;
    if (!game.dealt) return verdict;
    verdict.answer = solver.solve(game.table, game.autoplay, cancel);
    int32_t made = static_cast<int32_t>(game.moves.size());
    if (verdict.answer.outcome == Outcome::Winnable) {
        verdict.lastWinnableMove = made;
        return verdict;
    }
    // Winnable below low (-1: none known yet), not known winnable at high.
    int32_t low = -1;
    int32_t high = made;
    while (high - low > 1) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) break;
        int32_t middle = low + (high - low) / 2;
        Answer earlier = solver.solve(rules::tableAfter(game, static_cast<size_t>(middle)), game.autoplay, cancel);
        if (earlier.outcome == Outcome::Winnable) low = middle;
        else high = middle;
    }
    verdict.lastWinnableMove = low;
    return verdict;
}

std::string gameVerdictJson(const GameVerdict& verdict)
{
    const Line& line = verdict.answer.line;
    std::string json = std::string("{\"verdict\": \"") + outcomeName(verdict.answer.outcome) + "\", \"moves\": [";
    for (size_t i = 0; i < line.size(); ++i) json += (i > 0 ? ", \"" : "\"") + moveNotation(line[i].move) + "\"";
    json += "], \"hint\": ";
    if (line.empty()) {
        json += "null";
    } else {
        json += "{\"from\": \"" + fromNotation(line.front().move) + "\", \"to\": \"" + toNotation(line.front().move) + "\"}";
    }
    return json + ", \"lastWinnableMove\": " + std::to_string(verdict.lastWinnableMove) + "}";
}

}  // namespace assist
