// SPDX-License-Identifier: GPL-3.0-or-later
// Shortening a line. The line is held as the player's moves by card and goal (the free cells, home,
// or onto a named card or an empty column), so that a move still means the same after the moves
// before it changed: each change is replayed on packed tables from where it begins, and kept only when
// the line still wins.
#include "assist/LineShortening.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
        Reading reading(*this);
        for (const LineMove& move : line) {
            if (!move.automatic) reading.add(move.move, move.card);
        }
        return reading.end();
    }

    // The same for the player's moves, each with the automatic play after it.
    bool read(const std::vector<PlayerMove>& playerMoves)
    {
        Reading reading(*this);
        for (const PlayerMove& move : playerMoves) reading.add(move, cardCarried(reading.table, reading.layout, move));
        return reading.end();
    }

    void shorten()
    {
        // Each change takes a move or two away, so this ends; after each round of changes, the line
        // is looked at again for returns its shorter moves made.
        cutReturns();
        for (;;) {
            bool changed = joinMovesOfACard();
            changed |= leaveHomeToAutoplay();
            if (!changed) break;
            cutReturns();
        }
    }

    // The shortened line.
    Line line() const { return packedLine(start, autoplay, moves); }

private:
    // Reading a line's moves of the player's: where each is the one its step makes (as our own
    // search's are), the tables and moves are those the line makes; else the steps are made again.
    struct Reading {
        Shortener& shortener;
        PackedTable table;
        PackedLayout layout;
        bool made = true;

        explicit Reading(Shortener& shortener)
            : shortener(shortener), table(packTable(shortener.start)), layout(table)
        {
            shortener.tables.assign(1, table);
            shortener.moves.clear();
        }

        void add(const PlayerMove& move, uint8_t card)
        {
            shortener.steps.push_back(stepOf(table, layout, move, card));
            made = made && isStepMove(table, layout, move);
            applyPacked(table, layout.start.data(), move);
            layout.afterMove(table, move);
            if (shortener.autoplay) autoplayPacked(table, layout);
            PlayerMove kept = move;
            if (isHomeMove(kept)) kept.to = 0;
            shortener.moves.push_back(kept);
            shortener.tables.push_back(table);
        }

        bool end() { return made ? isWon(table) : shortener.replay(); }
    };

    // Whether the move is the one moveFor makes of its step: a legal move into the first empty free
    // cell or onto the first empty column, if it goes there.
    static bool isStepMove(const PackedTable& table, const PackedLayout& layout, const PlayerMove& move)
    {
        switch (move.kind) {
            case MoveKind::ColumnToFreeCell: return move.to == layout.firstEmptyCell;
            case MoveKind::ColumnToColumn:
            case MoveKind::FreeCellToColumn: return table.length[move.to] > 0 || move.to == layout.firstEmptyColumn;
            case MoveKind::ColumnToHomeCell:
            case MoveKind::FreeCellToHomeCell: break;
        }
        return true;
    }

    // Makes the steps from the start; on success tables holds the table before each step and after the
    // last, moves the move of each, and the last table is won. A step whose card the automatic play has
    // already sent home is dropped.
    bool replay()
    {
        tables.assign(1, packTable(start));
        moves.clear();
        std::vector<CardStep> all = std::move(steps);
        steps.clear();
        return attempt(std::move(all), 0);
    }

    // Tries the steps changed from step `from` on (those before it as they are), made from the table
    // before it; keeps them when the line still wins. Once the changed steps meet the line as it is
    // again (the same table, the same steps still to make) its rest is taken over as it is.
    bool attempt(std::vector<CardStep> changed, size_t from)
    {
        trialTables.clear();
        trialMoves.clear();
        PackedTable table = tables[from];
        PackedLayout layout(table);
        bool atRest = from > 0;  // the start may have cards the automatic play would send home
        for (size_t i = from; i < changed.size();) {
            // The step of the line as it is that this one stands for, where the change has no more to do.
            size_t other = steps.size() + i >= changed.size() ? steps.size() + i - changed.size() : steps.size();
            if (i > from && other < steps.size() && table == tables[other] &&
                std::equal(changed.begin() + static_cast<std::ptrdiff_t>(i), changed.end(),
                           steps.begin() + static_cast<std::ptrdiff_t>(other))) {
                keep(std::move(changed), from, other);
                return true;
            }
            if (table.home[kFacts.suit[changed[i].card]] > kFacts.rank[changed[i].card]) {
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            std::optional<PlayerMove> move = moveFor(table, layout, changed[i]);
            if (!move) return false;
            applyPacked(table, layout.start.data(), *move);
            layout.afterMove(table, *move);
            if (autoplay && (!atRest || mayAutoplayAfter(table, *move))) autoplayPacked(table, layout);
            atRest = true;
            trialMoves.push_back(*move);
            trialTables.push_back(table);
            ++i;
        }
        if (!isWon(table)) return false;
        keep(std::move(changed), from, steps.size());
        return true;
    }

    // The changed steps from `from` on in place of the line's, the line's own from step `other` on
    // after them.
    void keep(std::vector<CardStep> changed, size_t from, size_t other)
    {
        std::vector<PackedTable> keptTables(tables.begin(), tables.begin() + static_cast<std::ptrdiff_t>(from + 1));
        keptTables.insert(keptTables.end(), trialTables.begin(), trialTables.end());
        keptTables.insert(keptTables.end(), tables.begin() + static_cast<std::ptrdiff_t>(std::min(other + 1, tables.size())),
                          tables.end());
        std::vector<PlayerMove> keptMoves(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(from));
        keptMoves.insert(keptMoves.end(), trialMoves.begin(), trialMoves.end());
        keptMoves.insert(keptMoves.end(), moves.begin() + static_cast<std::ptrdiff_t>(std::min(other, moves.size())), moves.end());
        std::vector<PositionKey> keptKeys(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(std::min(from + 1, keys.size())));
        keptKeys.resize(from + 1 + trialTables.size());  // the trial's, made when asked for
        if (other + 1 < keys.size()) keptKeys.insert(keptKeys.end(), keys.begin() + static_cast<std::ptrdiff_t>(other + 1), keys.end());
        tables = std::move(keptTables);
        moves = std::move(keptMoves);
        steps = std::move(changed);
        keys = std::move(keptKeys);
        keys.resize(tables.size());
    }

    // Where the line comes back to a position it has been in, the moves between go.
    bool cutReturns()
    {
        bool changed = false;
        for (bool again = true; again;) {
            again = false;
            PositionSet seen(4 * tables.size());
            keys.resize(tables.size());
            for (size_t k = 0; k < tables.size(); ++k) {
                if (keys[k] == PositionKey{}) keys[k] = packedKey(tables[k]);
            }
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
        // Of each card, its latest step before the one looked at (none: past the end), made again from
        // the start where the steps changed.
        std::array<size_t, rules::kDeckSize + 1> latest{};
        auto before = [&](size_t end) {
            latest.fill(SIZE_MAX);
            for (size_t k = 0; k < end; ++k) latest[steps[k].card] = k;
        };
        before(1);
        for (size_t j = 1; j < steps.size(); ++j) {
            size_t i = latest[steps[j].card];
            latest[steps[j].card] = j;
            if (i == SIZE_MAX) continue;
            auto changedFrom = [&](size_t at) {
                changed = true;
                j = at;
                before(at + 1);
            };
            const PackedLayout layout(tables[i]);
            const CardStep lay = placeOf(tables[i], layout, steps[i].card);
            if (lay.sameGoal(steps[j]) && attempt(without(i, j), i)) {
                changedFrom(i);
                continue;
            }
            // Left where it lay until the second move: the moves between must not need the card it
            // lay on.
            if (!(lay.goal == Goal::Column && usedBetween(lay.onto, i, j)) && attempt(without(i, steps.size()), i)) {
                changedFrom(i);
                continue;
            }
            // Straight to where it went at the first move: that place must be open then, and the moves
            // between must not need the card it goes onto.
            if (openAt(tables[i], layout, steps[j]) && !(steps[j].goal == Goal::Column && usedBetween(steps[j].onto, i, j))) {
                std::vector<CardStep> direct = without(j, steps.size());
                direct[i] = steps[j];
                if (attempt(direct, i)) {
                    changedFrom(i);
                }
            }
        }
        return changed;
    }

    // The steps without the one at a and the one at b (none when b is past the end).
    std::vector<CardStep> without(size_t a, size_t b) const
    {
        std::vector<CardStep> fewer;
        fewer.reserve(steps.size());
        for (size_t k = 0; k < steps.size(); ++k) {
            if (k != a && k != b) fewer.push_back(steps[k]);
        }
        return fewer;
    }

    // Whether a step strictly between i and j moves the card or lays one onto it.
    bool usedBetween(uint8_t card, size_t i, size_t j) const
    {
        if (card == 0) return false;
        for (size_t k = i + 1; k < j; ++k) {
            if (steps[k].card == card || (steps[k].goal == Goal::Column && steps[k].onto == card)) return true;
        }
        return false;
    }

    // Whether the step's goal takes a card on the table: a free cell empty, the card's home pile next,
    // the card to go onto exposed (any empty column will do).
    static bool openAt(const PackedTable& table, const PackedLayout& layout, const CardStep& step)
    {
        switch (step.goal) {
            case Goal::FreeCell: return layout.firstEmptyCell >= 0;
            case Goal::Home: return fitsHome(table, step.card);
            case Goal::Column: break;
        }
        if (step.onto == 0) return layout.firstEmptyColumn >= 0;
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            if (table.length[c] > 0 && exposedCard(table, layout, c) == step.onto) return true;
        }
        return false;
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
    std::vector<PositionKey> keys;    // of the tables, where made (zero where not yet)
    std::vector<PackedTable> trialTables;  // of a change being tried: after each of its steps
    std::vector<PlayerMove> trialMoves;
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
    return shortener.line();
}

std::optional<Line> shortenMoves(const rules::Table& start, bool autoplay, const std::vector<rules::PlayerMove>& moves)
{
    Shortener shortener(start, autoplay);
    if (!shortener.read(moves)) return std::nullopt;
    shortener.shorten();
    return shortener.line();
}

}  // namespace assist
