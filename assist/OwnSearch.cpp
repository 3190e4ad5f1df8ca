// SPDX-License-Identifier: GPL-3.0-or-later
// The best-first search: each remembered position is a parent and a move (eight bytes), rebuilt from
// the start when it is expanded, so that a million positions fit in a few tens of megabytes.
#include "assist/OwnSearch.h"

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

#include "assist/PositionKey.h"

namespace assist {

namespace {

using rules::MoveKind;
using rules::PlayerMove;
using rules::Table;

// A remembered position: its parent, the move made there and where the moves of the automatic play
// after it lie in the pool, so that rebuilding a position never has to look for them again.
struct Node {
    uint32_t parent;
    PlayerMove move;
    uint32_t automaticFrom;
    uint16_t automaticCount;
};

constexpr uint32_t kRoot = 0xFFFFFFFFu;

int32_t homeCount(const Table& table)
{
    int32_t count = 0;
    for (rules::CardCode top : table.homeCells) count += rules::pileSize(top);
    return count;
}

// Lower is nearer a win: cards still out, cards lying over a lower card of their column (each must
// move before that card can), cards lying over the next card each home pile needs, taken free cells,
// and empty columns counted against it. The weights were chosen on deals 1 to 1000.
int32_t score(const Table& table)
{
    std::array<int32_t, 4> nextRank{};  // by suit: the rank its home pile takes next
    for (rules::CardCode top : table.homeCells) {
        if (top != rules::NO_CARD) nextRank[rules::suitOf(top)] = rules::pileSize(top);
    }
    int32_t covering = 0;
    int32_t overNext = 0;
    int32_t emptyColumns = 0;
    for (const rules::Column& column : table.columns) {
        if (column.empty()) ++emptyColumns;
        int32_t lowest = 99;
        for (int32_t i = 0; i < column.size; ++i) {
            rules::CardCode card = column.cards[i];
            int32_t rank = rules::rankOf(card);
            if (rank > lowest) ++covering;
            lowest = std::min(lowest, rank);
            if (rank == nextRank[rules::suitOf(card)]) overNext += column.size - 1 - i;
        }
    }
    int32_t takenCells = rules::kFreeCells - rules::emptyFreeCellCount(table);
    return 2 * (rules::kDeckSize - homeCount(table)) + covering + overNext + 3 * takenCells - 4 * emptyColumns;
}

int8_t narrow(int32_t value) { return static_cast<int8_t>(value); }

// The moves worth trying: free cells are alike, so only the first empty one; empty columns are
// alike, so only the first; a whole column onto an empty one changes nothing.
template <typename Each>
void forEachMove(const Table& table, Each each)
{
    int32_t firstEmptyCell = -1;
    for (int32_t f = 0; f < rules::kFreeCells && firstEmptyCell < 0; ++f) {
        if (table.freeCells[f] == rules::NO_CARD) firstEmptyCell = f;
    }
    int32_t firstEmptyColumn = -1;
    for (int32_t c = 0; c < rules::kColumns && firstEmptyColumn < 0; ++c) {
        if (table.columns[c].empty()) firstEmptyColumn = c;
    }
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        const rules::Column& column = table.columns[c];
        if (column.empty()) continue;
        int32_t home = rules::homeCellFor(table, column.exposed());
        if (home >= 0) each(PlayerMove{MoveKind::ColumnToHomeCell, narrow(c), narrow(home), 1});
    }
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        rules::CardCode card = table.freeCells[f];
        if (card == rules::NO_CARD) continue;
        int32_t home = rules::homeCellFor(table, card);
        if (home >= 0) each(PlayerMove{MoveKind::FreeCellToHomeCell, narrow(f), narrow(home), 1});
    }
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        if (table.columns[c].empty()) continue;
        for (int32_t d = 0; d < rules::kColumns; ++d) {
            if (d == c || (table.columns[d].empty() && d != firstEmptyColumn)) continue;
            rules::MoveCheck check = rules::checkMove(table, MoveKind::ColumnToColumn, c, d);
            if (check.verdict != rules::Verdict::Allowed) continue;
            if (table.columns[d].empty() && check.count == table.columns[c].size) continue;
            each(PlayerMove{MoveKind::ColumnToColumn, narrow(c), narrow(d), narrow(check.count)});
        }
    }
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        rules::CardCode card = table.freeCells[f];
        if (card == rules::NO_CARD) continue;
        for (int32_t d = 0; d < rules::kColumns; ++d) {
            if (table.columns[d].empty() && d != firstEmptyColumn) continue;
            if (rules::fitsOnColumn(card, table.columns[d])) {
                each(PlayerMove{MoveKind::FreeCellToColumn, narrow(f), narrow(d), 1});
            }
        }
    }
    if (firstEmptyCell >= 0) {
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            if (!table.columns[c].empty()) each(PlayerMove{MoveKind::ColumnToFreeCell, narrow(c), narrow(firstEmptyCell), 1});
        }
    }
}


class Search {
public:
    Search(const Table& start, bool autoplay, const SearchLimits& limits, const std::atomic<bool>* cancel)
        : start(start), autoplay(autoplay), limits(limits), cancel(cancel)
    {
    }

    Answer run()
    {
        Answer answer;
        answer.engine = Engine::Own;
        if (rules::isWon(start)) {
            answer.outcome = Outcome::Winnable;
            return answer;
        }
        seen.insert(positionKey(start));
        open.push({score(start), kRoot});
        Table table;
        while (!open.empty()) {
            if (answer.iterations >= limits.iterations || seen.size() >= limits.states) return answer;
            if (cancel != nullptr && (answer.iterations & 255) == 0 && cancel->load(std::memory_order_relaxed)) {
                return answer;
            }
            uint32_t at = open.top().node;
            open.pop();
            ++answer.iterations;
            rebuild(at, table);
            std::optional<uint32_t> won = expand(at, table);
            if (won) {
                answer.outcome = Outcome::Winnable;
                answer.line = lineTo(*won);
                return answer;
            }
        }
        answer.outcome = Outcome::Lost;
        return answer;
    }

private:
    struct Entry {
        int32_t score;
        uint32_t node;
        // The lowest score first; of equal ones the newest, which keeps the search going deep.
        bool operator<(const Entry& other) const
        {
            if (score != other.score) return score > other.score;
            return node + 1 < other.node + 1;
        }
    };

    // The table of a node: from the node expanded just before when it is its parent, else replayed
    // from the start.
    void rebuild(uint32_t at, Table& table)
    {
        if (at == kRoot) {
            table = start;
        } else if (nodes[at].parent == lastExpanded) {
            table = lastTable;
            replay(nodes[at], table);
        } else {
            path.clear();
            for (uint32_t n = at; n != kRoot; n = nodes[n].parent) path.push_back(n);
            table = start;
            for (auto n = path.rbegin(); n != path.rend(); ++n) replay(nodes[*n], table);
        }
        lastExpanded = at;
        lastTable = table;
    }

    void replay(const Node& node, Table& table) const
    {
        rules::applyMove(table, node.move);
        for (uint32_t i = 0; i < node.automaticCount; ++i) rules::applyMove(table, automatic[node.automaticFrom + i]);
    }

    std::optional<uint32_t> expand(uint32_t at, const Table& table)
    {
        std::optional<uint32_t> won;
        forEachMove(table, [&](const PlayerMove& move) {
            if (won) return;
            Table next = table;
            rules::applyMove(next, move);
            size_t poolSize = automatic.size();
            if (autoplay) {
                while (std::optional<PlayerMove> home = rules::nextAutoplayMove(next)) {
                    rules::applyMove(next, *home);
                    automatic.push_back(*home);
                }
            }
            if (!seen.insert(positionKey(next))) {
                automatic.resize(poolSize);
                return;
            }
            nodes.push_back({at, move, static_cast<uint32_t>(poolSize), static_cast<uint16_t>(automatic.size() - poolSize)});
            uint32_t index = static_cast<uint32_t>(nodes.size() - 1);
            if (rules::isWon(next)) {
                won = index;
                return;
            }
            open.push({score(next), index});
        });
        return won;
    }

    Line lineTo(uint32_t node) const
    {
        std::vector<uint32_t> chain;
        for (uint32_t n = node; n != kRoot; n = nodes[n].parent) chain.push_back(n);
        Line line;
        Table table = start;
        for (auto n = chain.rbegin(); n != chain.rend(); ++n) playMove(table, nodes[*n].move, autoplay, line);
        return line;
    }

    const Table start;
    const bool autoplay;
    const SearchLimits limits;
    const std::atomic<bool>* cancel;
    std::vector<Node> nodes;
    std::vector<PlayerMove> automatic;
    std::priority_queue<Entry> open;
    PositionSet seen;
    uint32_t lastExpanded = kRoot - 1;
    Table lastTable;
    std::vector<uint32_t> path;
};

}  // namespace

Answer searchOwn(const rules::Table& start, bool autoplay, const SearchLimits& limits, const std::atomic<bool>* cancel)
{
    return Search(start, autoplay, limits, cancel).run();
}

}  // namespace assist
