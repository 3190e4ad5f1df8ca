// SPDX-License-Identifier: GPL-3.0-or-later
// A small FreeCell solver for the tests, playing by the game's own rules: the multi-card move with its
// run walk and capacity, the first empty free cell of hot key 1, the home cell chosen like hot key 3,
// and (when on) the automatic play exactly as the game nests it. Best-first search on a simple score;
// it answers the moves and turns them into the keys that make them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace solver {

// A card as rank * 4 + suit, with the game's ranks (0 ace .. 12 king) and suits (0 S, 1 H, 2 C, 3 D).
using CardCode = int8_t;
constexpr CardCode NO_CARD = -1;

inline int rankOf(CardCode c) { return c / 4; }
inline int suitOf(CardCode c) { return c % 4; }
inline bool isRedCard(CardCode c) { return suitOf(c) == 1 || suitOf(c) == 3; }

inline CardCode parseCard(const std::string& name)
{
    static const std::string kRanks = "A23456789TJQK", kSuits = "SHCD";
    return static_cast<CardCode>(kRanks.find(name[0]) * 4 + kSuits.find(name[1]));
}

enum class Kind { ColumnToFreeCell, ColumnToHome, FreeCellToHome, FreeCellToColumn, ColumnToColumn };

// A move the player makes; `to` is the free cell, home cell or column it goes to.
struct Step {
    Kind kind;
    int from;
    int to;
};

struct Position {
    std::array<std::vector<CardCode>, 8> columns;
    std::array<CardCode, 4> freeCells{NO_CARD, NO_CARD, NO_CARD, NO_CARD};
    std::array<std::vector<CardCode>, 4> homes;

    int homeCount() const
    {
        int n = 0;
        for (const auto& pile : homes) n += static_cast<int>(pile.size());
        return n;
    }

    // The home cell that takes the card, as the game finds it; -1 for none.
    int homeFor(CardCode c) const
    {
        for (int h = 0; h < 4; ++h) {
            if (homes[h].empty() ? rankOf(c) == 0
                                 : suitOf(homes[h].back()) == suitOf(c) && rankOf(homes[h].back()) == rankOf(c) - 1) {
                return h;
            }
        }
        return -1;
    }

    bool homeReaches(int suit, int rank) const
    {
        for (const auto& pile : homes) {
            if (!pile.empty() && suitOf(pile.back()) == suit && rankOf(pile.back()) >= rank) return true;
        }
        return false;
    }

    bool safeHome(CardCode c) const
    {
        if (rankOf(c) < 2) return true;
        int a = isRedCard(c) ? 0 : 1, b = isRedCard(c) ? 2 : 3;
        return homeReaches(a, rankOf(c) - 1) && homeReaches(b, rankOf(c) - 1);
    }

    int emptyFreeCells() const { return static_cast<int>(std::count(freeCells.begin(), freeCells.end(), NO_CARD)); }
    int emptyColumnsBut(int leaveOut) const
    {
        int n = 0;
        for (int c = 0; c < 8; ++c) n += (c != leaveOut && columns[c].empty()) ? 1 : 0;
        return n;
    }

    // How many cards the game's multi-card move carries from s to d; 0 when it refuses.
    int runToMove(int s, int d) const
    {
        const auto& S = columns[s];
        const auto& D = columns[d];
        if (S.empty() || s == d) return 0;
        int i = static_cast<int>(S.size()) - 1, count = 0;
        CardCode below = NO_CARD;
        for (; i >= 0; --i) {
            CardCode c = S[i];
            if (below != NO_CARD && !(rankOf(c) == rankOf(below) + 1 && isRedCard(c) != isRedCard(below))) break;
            below = c;
            if (!D.empty() && rankOf(c) == rankOf(D.back()) - 1) {
                if (isRedCard(c) == isRedCard(D.back())) return 0;
                count = static_cast<int>(S.size()) - i;
                break;
            }
        }
        if (count == 0) {
            if (!D.empty()) return 0;
            count = static_cast<int>(S.size()) - i - 1;
        }
        int capacity = (emptyFreeCells() + 1) * (emptyColumnsBut(d) + 1);
        if (count > capacity) return D.empty() ? capacity : 0;
        return count;
    }

    // Makes the move if the game would; answers whether it did. The automatic play follows when on.
    bool apply(const Step& step, bool autoplay)
    {
        if (!applyMove(step)) return false;
        if (autoplay) runAutoplay();
        return true;
    }

    // The game's automatic play: every safe card home, each move followed by its own nested play.
    void runAutoplay()
    {
        bool moved = false;
        do {
            moved = false;
            for (int j = 0; j < 8; ++j) {
                if (columns[j].empty()) continue;
                int h = homeFor(columns[j].back());
                if (h < 0 || !safeHome(columns[j].back())) continue;
                applyMove({Kind::ColumnToHome, j, h});
                runAutoplay();
                moved = true;
            }
            for (int k = 0; k < 4; ++k) {
                if (freeCells[k] == NO_CARD) continue;
                int h = homeFor(freeCells[k]);
                if (h < 0 || !safeHome(freeCells[k])) continue;
                applyMove({Kind::FreeCellToHome, k, h});
                runAutoplay();
                moved = true;
            }
        } while (moved);
    }

    // Order-free key for the visited set: the cells sorted, the columns sorted.
    std::string key() const
    {
        std::vector<std::string> parts;
        for (const auto& column : columns) parts.emplace_back(column.begin(), column.end());
        std::sort(parts.begin(), parts.end());
        std::array<CardCode, 4> cells = freeCells;
        std::sort(cells.begin(), cells.end());
        std::string out(cells.begin(), cells.end());
        for (const auto& pile : homes) out += static_cast<char>(pile.empty() ? -1 : pile.back());
        for (const auto& part : parts) out += part + "|";
        return out;
    }

private:
    bool applyMove(const Step& step)
    {
        switch (step.kind) {
            case Kind::ColumnToFreeCell:
                if (columns[step.from].empty() || freeCells[step.to] != NO_CARD) return false;
                freeCells[step.to] = columns[step.from].back();
                columns[step.from].pop_back();
                return true;
            case Kind::ColumnToHome:
                if (columns[step.from].empty() || homeFor(columns[step.from].back()) != step.to) return false;
                homes[step.to].push_back(columns[step.from].back());
                columns[step.from].pop_back();
                return true;
            case Kind::FreeCellToHome:
                if (freeCells[step.from] == NO_CARD || homeFor(freeCells[step.from]) != step.to) return false;
                homes[step.to].push_back(freeCells[step.from]);
                freeCells[step.from] = NO_CARD;
                return true;
            case Kind::FreeCellToColumn: {
                CardCode c = freeCells[step.from];
                auto& D = columns[step.to];
                if (c == NO_CARD) return false;
                bool fits = D.empty() || (rankOf(D.back()) == rankOf(c) + 1 && isRedCard(D.back()) != isRedCard(c));
                if (!fits) return false;
                D.push_back(c);
                freeCells[step.from] = NO_CARD;
                return true;
            }
            case Kind::ColumnToColumn: {
                int n = runToMove(step.from, step.to);
                if (n == 0) return false;
                auto& S = columns[step.from];
                columns[step.to].insert(columns[step.to].end(), S.end() - n, S.end());
                S.resize(S.size() - n);
                return true;
            }
        }
        return false;
    }
};

// The deal as eight lines of card names (the program's --print-deal listing).
inline Position parseDeal(const std::string& listing)
{
    Position p;
    std::istringstream lines(listing);
    std::string line;
    for (int c = 0; c < 8 && std::getline(lines, line); ++c) {
        std::istringstream names(line);
        for (std::string name; names >> name;) p.columns[c].push_back(parseCard(name));
    }
    return p;
}

// The moves worth trying from a position (hot key 1 takes the first empty free cell).
inline std::vector<Step> candidateSteps(const Position& p)
{
    std::vector<Step> steps;
    for (int c = 0; c < 8; ++c) {
        if (!p.columns[c].empty() && p.homeFor(p.columns[c].back()) >= 0) {
            steps.push_back({Kind::ColumnToHome, c, p.homeFor(p.columns[c].back())});
        }
    }
    for (int f = 0; f < 4; ++f) {
        if (p.freeCells[f] != NO_CARD && p.homeFor(p.freeCells[f]) >= 0) {
            steps.push_back({Kind::FreeCellToHome, f, p.homeFor(p.freeCells[f])});
        }
    }
    for (int s = 0; s < 8; ++s) {
        for (int d = 0; d < 8; ++d) {
            // A whole column onto an empty one changes nothing.
            if (p.columns[d].empty() && p.runToMove(s, d) == static_cast<int>(p.columns[s].size())) continue;
            if (p.runToMove(s, d) > 0) steps.push_back({Kind::ColumnToColumn, s, d});
        }
    }
    for (int f = 0; f < 4; ++f) {
        for (int c = 0; c < 8; ++c) steps.push_back({Kind::FreeCellToColumn, f, c});
    }
    int firstEmpty = static_cast<int>(std::find(p.freeCells.begin(), p.freeCells.end(), NO_CARD) - p.freeCells.begin());
    for (int c = 0; firstEmpty < 4 && c < 8; ++c) steps.push_back({Kind::ColumnToFreeCell, c, firstEmpty});
    return steps;
}

// Lower is better: cards still out, those buried above a lower card of their column, and full cells.
inline int score(const Position& p)
{
    int buried = 0;
    for (const auto& column : p.columns) {
        int lowest = 99;
        for (CardCode c : column) {
            if (rankOf(c) > lowest) ++buried;
            lowest = std::min(lowest, rankOf(c));
        }
    }
    return 3 * (52 - p.homeCount()) + 2 * buried + (4 - p.emptyFreeCells());
}

// Best-first search for all 52 cards home; empty when not found within the node budget.
inline std::vector<Step> solve(const Position& start, bool autoplay, size_t budget = 200000)
{
    struct Node {
        Position position;
        int parent;
        Step step;
    };
    // The game plays automatically only after a move, so the start is taken as it is.
    std::vector<Node> nodes{{start, -1, {}}};
    using Entry = std::pair<int, int>;  // score, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    std::unordered_set<std::string> seen{nodes[0].position.key()};
    open.push({score(nodes[0].position), 0});
    while (!open.empty() && nodes.size() < budget) {
        int at = open.top().second;
        open.pop();
        if (nodes[at].position.homeCount() == 52) {
            std::vector<Step> path;
            for (int n = at; nodes[n].parent >= 0; n = nodes[n].parent) path.push_back(nodes[n].step);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const Step& step : candidateSteps(nodes[at].position)) {
            Position next = nodes[at].position;
            if (!next.apply(step, autoplay) || !seen.insert(next.key()).second) continue;
            nodes.push_back({std::move(next), at, step});
            open.push({score(nodes.back().position), static_cast<int>(nodes.size()) - 1});
        }
    }
    return {};
}

// Where a successful move leaves the cursor: on its destination.
inline std::pair<int, int> cursorAfter(const Step& step)
{
    switch (step.kind) {
        case Kind::ColumnToFreeCell: return {0, step.to};
        case Kind::ColumnToHome:
        case Kind::FreeCellToHome: return {0, step.to + 4};
        default: return {1, step.to};
    }
}

// The keys that make the moves, from the cursor where it is (after a deal: column 0 of the bottom row)
// and nothing selected: cursor steps (the shorter way round), then the hot key or two action presses.
inline std::vector<std::string> keysFor(const std::vector<Step>& steps, int row = 1, int column = 0)
{
    std::vector<std::string> keys;
    auto goTo = [&](int newRow, int newColumn) {
        if (newRow != row) keys.push_back(newRow == 0 ? "up" : "down");
        int right = (newColumn - column + 8) % 8;
        for (int i = 0; i < (right <= 4 ? right : 8 - right); ++i) keys.push_back(right <= 4 ? "right" : "left");
        row = newRow;
        column = newColumn;
    };
    for (const Step& step : steps) {
        switch (step.kind) {
            case Kind::ColumnToFreeCell:
                goTo(1, step.from);
                keys.push_back("1");
                break;
            case Kind::ColumnToHome:
                goTo(1, step.from);
                keys.push_back("3");
                break;
            case Kind::FreeCellToHome:
                goTo(0, step.from);
                keys.push_back("3");
                break;
            case Kind::FreeCellToColumn:
            case Kind::ColumnToColumn:
                goTo(step.kind == Kind::FreeCellToColumn ? 0 : 1, step.from);
                keys.push_back("action");
                goTo(1, step.to);
                keys.push_back("action");
                break;
        }
        std::tie(row, column) = cursorAfter(step);
    }
    return keys;
}

}  // namespace solver
