// SPDX-License-Identifier: GPL-3.0-or-later
// Shortening a line. The line is held as the player's moves by card and goal (the free cells, home,
// or onto a named card or an empty column), so that a move still means the same after the moves
// before it changed: each change is replayed on packed tables from where it begins, and kept only when
// the line still wins.
#include "assist/LineShortening.h"

#include <memory>
#include <optional>
#include <vector>

#include "assist/CardSteps.h"

namespace assist {

namespace {

using rules::MoveKind;
using rules::PlayerMove;

bool isWon(const PackedTable& table)
{
    return table.home[0] + table.home[1] + table.home[2] + table.home[3] == rules::kDeckSize;
}

class Shortener {
public:
    Shortener(const rules::Table& start, bool autoplay) : start(start), autoplay(autoplay) {}

    // The line's moves of the player's as steps; false when the line does not win.
    bool read(const Line& line)
    {
        PackedTable table = packTable(start);
        for (const LineMove& move : line) {
            if (move.automatic) continue;
            steps.push_back(stepOf(table, PackedLayout(table), move.move, move.card));
            applyPacked(table, move.move);
            if (autoplay) autoplayPacked(table);
        }
        return replay(0);
    }

    void shorten()
    {
        // Each change takes a move or two away, so this ends; each round looks again at what the last
        // one changed.
        for (bool changed = true; changed;) {
            changed = cutReturns();
            changed |= joinMovesOfACard();
            changed |= leaveHomeToAutoplay();
        }
        cutReturns();
    }

    // The shortened line on the rules core; nothing if it would not be this game's.
    std::optional<Line> line() const
    {
        std::optional<Line> made = lineOfMoves(start, autoplay, moves);
        if (!made || !lineWins(start, autoplay, *made)) return std::nullopt;
        return made;
    }

private:
    // Makes the steps from step `from` on, from the table before it; on success tables holds the table
    // before each step and after the last, moves the move of each, and the last table is won. A step
    // whose card the automatic play has already sent home is dropped.
    bool replay(size_t from)
    {
        tables.resize(from + 1);
        moves.resize(from);
        if (from == 0) tables[0] = packTable(start);
        return replayOnto(from, nullptr);
    }

    // The same from tables[from], and once a table and the steps still to make are those of the line
    // before the change (kept in the arguments), the rest of that line taken as it is.
    bool replayOnto(size_t from, const Shortener* before)
    {
        PackedTable table = tables[from];
        for (size_t i = from; i < steps.size();) {
            if (before != nullptr && i > from && joins(*before, i)) return true;
            PackedLayout layout(table);
            if (table.home[kFacts.suit[steps[i].card]] > kFacts.rank[steps[i].card]) {
                steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            std::optional<PlayerMove> move = moveFor(table, layout, steps[i]);
            if (!move) return false;
            applyPacked(table, *move);
            if (autoplay) autoplayPacked(table);
            moves.push_back(*move);
            tables.push_back(table);
            ++i;
        }
        return isWon(table);
    }

    // Whether the line from step i on is the line before the change from its step i + (removed
    // steps) on, the tables alike; if so that rest is taken over.
    bool joins(const Shortener& before, size_t i)
    {
        size_t other = i + before.steps.size() - steps.size();
        if (other >= before.steps.size() || !(tables[i] == before.tables[other])) return false;
        for (size_t k = i; k < steps.size(); ++k) {
            const CardStep& a = steps[k];
            const CardStep& b = before.steps[other + k - i];
            if (a.card != b.card || !a.sameGoal(b)) return false;
        }
        tables.insert(tables.end(), before.tables.begin() + static_cast<std::ptrdiff_t>(other + 1), before.tables.end());
        moves.insert(moves.end(), before.moves.begin() + static_cast<std::ptrdiff_t>(other), before.moves.end());
        return true;
    }

    // Tries the steps changed from step `from` on; keeps them when the line still wins.
    bool attempt(std::vector<CardStep> changed, size_t from)
    {
        Shortener& before = scratch();
        std::swap(before.steps, steps);
        std::swap(before.tables, tables);
        std::swap(before.moves, moves);
        steps = std::move(changed);
        tables.assign(before.tables.begin(), before.tables.begin() + static_cast<std::ptrdiff_t>(from + 1));
        moves.assign(before.moves.begin(), before.moves.begin() + static_cast<std::ptrdiff_t>(from));
        if (replayOnto(from, &before)) return true;
        // Back to the line as it was.
        std::swap(before.steps, steps);
        std::swap(before.tables, tables);
        std::swap(before.moves, moves);
        return false;
    }

    Shortener& scratch()
    {
        if (!kept) kept = std::make_unique<Shortener>(start, autoplay);
        return *kept;
    }

    // Where the line comes back to a position it has been in, the moves between go.
    bool cutReturns()
    {
        bool changed = false;
        for (bool again = true; again;) {
            again = false;
            PositionSet seen(4 * tables.size());
            std::vector<PositionKey> keys;
            for (const PackedTable& table : tables) keys.push_back(packedKey(table));
            for (size_t j = 0; j < keys.size() && !again; ++j) {
                if (seen.insert(keys[j])) continue;
                size_t i = 0;
                while (!(keys[i] == keys[j])) ++i;
                std::vector<CardStep> cut = steps;
                cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(i), cut.begin() + static_cast<std::ptrdiff_t>(j));
                again = attempt(cut, i);
                changed |= again;
            }
        }
        return changed;
    }

    // A card's two moves with none of its own between: one move from where it lay to where it went,
    // made when the second was or when the first was, or none where it went back to where it lay.
    bool joinMovesOfACard()
    {
        bool changed = false;
        for (size_t j = 1; j < steps.size(); ++j) {
            size_t i = j;
            while (i > 0 && steps[i - 1].card != steps[j].card) --i;
            if (i == 0) continue;
            --i;
            CardStep before = placeOf(tables[i], PackedLayout(tables[i]), steps[i].card);
            std::vector<CardStep> changedSteps = steps;
            if (before.sameGoal(steps[j])) {
                changedSteps.erase(changedSteps.begin() + static_cast<std::ptrdiff_t>(j));
                changedSteps.erase(changedSteps.begin() + static_cast<std::ptrdiff_t>(i));
                if (attempt(changedSteps, i)) {
                    changed = true;
                    j = i;
                    continue;
                }
            }
            changedSteps = steps;
            changedSteps.erase(changedSteps.begin() + static_cast<std::ptrdiff_t>(i));
            if (attempt(changedSteps, i)) {
                changed = true;
                j = i;
                continue;
            }
            changedSteps = steps;
            changedSteps[i] = steps[j];
            changedSteps.erase(changedSteps.begin() + static_cast<std::ptrdiff_t>(j));
            if (attempt(changedSteps, i)) {
                changed = true;
                j = i;
            }
        }
        return changed;
    }

    // A card the player sends home, left to the automatic play.
    bool leaveHomeToAutoplay()
    {
        bool changed = false;
        for (size_t i = 0; autoplay && i < steps.size(); ++i) {
            if (steps[i].goal != Goal::Home) continue;
            std::vector<CardStep> fewer = steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (attempt(fewer, i)) {
                changed = true;
                --i;
            }
        }
        return changed;
    }

    const rules::Table start;
    const bool autoplay;
    std::vector<CardStep> steps;
    std::vector<PackedTable> tables;  // before each step, and after the last
    std::vector<PlayerMove> moves;    // of each step, on the packed tables
    std::unique_ptr<Shortener> kept;  // the line before a change being tried
};

}  // namespace

size_t playerMoveCount(const Line& line)
{
    size_t count = 0;
    for (const LineMove& move : line) count += move.automatic ? 0 : 1;
    return count;
}

Line shortenLine(const rules::Table& start, bool autoplay, const Line& line)
{
    Shortener shortener(start, autoplay);
    if (!shortener.read(line)) return line;
    shortener.shorten();
    return shortener.line().value_or(line);
}

}  // namespace assist
