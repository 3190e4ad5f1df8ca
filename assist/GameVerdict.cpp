// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a game's line from move to move, and writing the verdict.
#include "assist/GameVerdict.h"

#include "assist/Notation.h"

namespace assist {

// A line found for a position, with what following it needs: each of its moves by card, and the key
// of its first position and of the position after each move (the automatic play's included).
struct GameJudge::HeldLine {
    Answer found;
    std::vector<CardStep> steps;
    std::vector<PositionKey> keys;
};

// What is held at one position of the game's history.
struct GameJudge::Held {
    Outcome outcome = Outcome::Unknown;
    std::shared_ptr<const HeldLine> line;  // when winnable
    // The line's position the game is in; when not exact, the one it reaches once the automatic play
    // has sent home the cards it still has to (after an undo of its moves, or its moves made in
    // another order on a table whose free cells or columns lie otherwise than the line's).
    size_t at = 0;
    bool exact = true;
};

namespace {

// Relaxed order is enough, as the flag is only a signal to stop and no other data is read on the
// strength of it.
bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

}  // namespace

GameJudge::GameJudge(SolveSettings settings) : solver(settings) {}

GameJudge::~GameJudge() = default;

GameJudge::Held GameJudge::searchFrom(const rules::Table& table, const std::atomic<bool>* cancel)
{
    Held held;
    Answer answer = solver.solve(table, autoplay, cancel);
    held.outcome = answer.outcome;
    if (answer.outcome != Outcome::Winnable) return held;
    auto line = std::make_shared<HeldLine>();
    line->steps = stepsOf(table, answer.line);
    PackedTable packed = packTable(table);
    line->keys.push_back(packedKey(packed));
    for (const LineMove& move : answer.line) {
        applyPacked(packed, move.move);
        line->keys.push_back(packedKey(packed));
    }
    line->found = std::move(answer);
    held.line = std::move(line);
    return held;
}

GameJudge::Held GameJudge::afterMove(const Held& before, const rules::Table& table, const rules::PlayerMove& move,
                                     const rules::Table& after, const std::atomic<bool>* cancel)
{
    if (before.outcome == Outcome::Lost) return before;  // nothing after a lost position wins
    if (before.line) {
        const std::vector<PositionKey>& keys = before.line->keys;
        // Short of its position, the game may reach that very one.
        size_t from = before.exact ? before.at + 1 : before.at;
        auto onLine = [&](const PositionKey& key) -> std::optional<size_t> {
            for (size_t k = from; k < keys.size(); ++k) {
                if (keys[k] == key) return k;
            }
            return std::nullopt;
        };
        if (std::optional<size_t> k = onLine(positionKey(after))) return Held{Outcome::Winnable, before.line, *k, true};
        // A move of the automatic play's, in another order than the line's: where the rest of it leads.
        if (autoplay && rules::nextAutoplayMove(table) == move) {
            rules::Table settled = after;
            rules::runAutoplay(settled);
            if (std::optional<size_t> k = onLine(positionKey(settled))) return Held{Outcome::Winnable, before.line, *k, false};
        }
    }
    return searchFrom(after, cancel);
}

GameVerdict GameJudge::verdictAt(const rules::Table& table) const
{
    GameVerdict verdict;
    for (size_t t = 0; t < held.size(); ++t) {
        if (held[t].outcome == Outcome::Winnable) verdict.lastWinnableMove = static_cast<int32_t>(t);
    }
    const Held& now = held.back();
    verdict.answer.outcome = now.outcome;
    if (now.outcome != Outcome::Winnable) return verdict;
    // The rest of the line from the position now, each move made by its card; first, where the game is
    // short of the line's position, the cards the automatic play still has to send home.
    std::vector<CardStep> rest;
    if (!now.exact) {
        rules::Table settled = table;
        while (std::optional<rules::PlayerMove> move = rules::nextAutoplayMove(settled)) {
            rest.push_back(CardStep{cardMoved(settled, *move), Goal::Home, 0});
            rules::applyMove(settled, *move);
        }
    }
    const std::vector<CardStep>& steps = now.line->steps;
    rest.insert(rest.end(), steps.begin() + static_cast<std::ptrdiff_t>(now.at), steps.end());
    std::optional<Line> line = lineOfSteps(table, autoplay, rest);
    if (!line || !lineWins(table, autoplay, *line)) {
        verdict.answer.outcome = Outcome::Unknown;  // never: the positions are alike
        return verdict;
    }
    verdict.answer.line = std::move(*line);
    verdict.answer.engine = now.line->found.engine;
    return verdict;
}

GameVerdict GameJudge::judge(const rules::PlayedGame& game, const std::atomic<bool>* cancel)
{
    if (!game.dealt) return GameVerdict{};
    rules::Table dealt = rules::tableAfter(game, 0);
    if (game.gameNumber != gameNumber || dealt != deal || game.autoplay != autoplay) {
        gameNumber = game.gameNumber;
        deal = dealt;
        autoplay = game.autoplay;
        held.clear();
        moves.clear();
    }
    // What was held after the moves both histories share stays.
    size_t same = 0;
    while (same < moves.size() && same < game.moves.size() && same + 1 < held.size() && moves[same] == game.moves[same]) ++same;
    held.resize(std::min(held.size(), same + 1));
    moves = game.moves;
    if (held.empty()) {
        Held first = searchFrom(deal, cancel);
        if (cancelled(cancel)) return GameVerdict{};
        held.push_back(std::move(first));
    }
    rules::Table table = deal;
    for (size_t t = 0; t + 1 < held.size(); ++t) rules::applyMove(table, moves[t]);
    while (held.size() <= moves.size()) {
        const rules::PlayerMove& move = moves[held.size() - 1];
        rules::Table after = table;
        rules::applyMove(after, move);
        Held next = afterMove(held.back(), table, move, after, cancel);
        if (cancelled(cancel)) return GameVerdict{};
        held.push_back(std::move(next));
        table = after;
    }
    return verdictAt(table);
}

GameVerdict judgeGame(const rules::PlayedGame& game) { return GameJudge().judge(game); }

std::string gameVerdictJson(const GameVerdict& verdict)
{
    const Line& line = verdict.answer.line;
    std::string json = std::string("{\"verdict\": \"") + outcomeName(verdict.answer.outcome) + "\", \"moves\": [";
    for (size_t i = 0; i < line.size(); ++i) json += (i > 0 ? ", \"" : "\"") + moveNotation(line[i].move) + "\"";
    json += "], \"hint\": ";
    // The hint is the first move of the line, so there is none when the line is empty.
    if (line.empty()) {
        json += "null";
    } else {
        json += "{\"from\": \"" + fromNotation(line.front().move) + "\", \"to\": \"" + toNotation(line.front().move) + "\"}";
    }
    return json + ", \"lastWinnableMove\": " + std::to_string(verdict.lastWinnableMove) + "}";
}

}  // namespace assist
