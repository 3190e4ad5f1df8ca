// SPDX-License-Identifier: GPL-3.0-or-later
// Judging a game and writing the verdict.
#include "assist/GameVerdict.h"

#include "assist/Notation.h"

namespace assist {

namespace {

// A key for the table as the automatic play leaves it alone or not.
PositionKey memoryKey(const rules::Table& table, bool autoplay)
{
    PositionKey key = positionKey(table);
    if (autoplay) key.high ^= 0x5bd1e9955bd1e995ull;
    return key;
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

}  // namespace

std::optional<Outcome> VerdictMemory::recall(const rules::Table& table, bool autoplay) const
{
    auto found = known.find(memoryKey(table, autoplay));
    if (found == known.end()) return std::nullopt;
    return found->second;
}

void VerdictMemory::remember(const rules::Table& table, bool autoplay, Outcome outcome)
{
    if (outcome == Outcome::Unknown) return;
    if (known.size() >= kLimit) known.clear();
    known[memoryKey(table, autoplay)] = outcome;
}

GameVerdict judgeGame(const rules::PlayedGame& game, PositionSolver& solver, const std::atomic<bool>* cancel,
                      VerdictMemory* memory)
{
    GameVerdict verdict;
    if (!game.dealt) return verdict;
    verdict.answer = solver.solve(game.table, game.autoplay, cancel);
    if (cancelled(cancel)) return GameVerdict{};
    if (memory != nullptr) memory->remember(game.table, game.autoplay, verdict.answer.outcome);
    int32_t made = static_cast<int32_t>(game.moves.size());
    if (verdict.answer.outcome == Outcome::Winnable) {
        verdict.lastWinnableMove = made;
        return verdict;
    }
    // Winnable below low (-1: none known yet), not known winnable at high.
    int32_t low = -1;
    int32_t high = made;
    while (high - low > 1) {
        // Most often the move just made lost the game: what memory holds of the positions before
        // it is asked first.
        int32_t middle = memory != nullptr && high == made && low < made - 1 ? made - 1 : low + (high - low) / 2;
        rules::Table earlier = rules::tableAfter(game, static_cast<size_t>(middle));
        std::optional<Outcome> known = memory != nullptr ? memory->recall(earlier, game.autoplay) : std::nullopt;
        if (!known) {
            Outcome outcome = solver.solve(earlier, game.autoplay, cancel).outcome;
            if (cancelled(cancel)) return GameVerdict{};
            if (memory != nullptr) memory->remember(earlier, game.autoplay, outcome);
            known = outcome;
        }
        if (*known == Outcome::Winnable) low = middle;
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
