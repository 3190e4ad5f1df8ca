// SPDX-License-Identifier: GPL-3.0-or-later
// The best-first search on packed tables. Each remembered position is its parent and the moves that
// lead there (twenty bytes); a position's table is kept once it is expanded, and a position one move
// away gets its key from what the move changes.
#include "assist/OwnSearch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "assist/PackedTable.h"
#include "assist/PositionHash.h"

namespace assist {

namespace {

using rules::MoveKind;
using rules::PlayerMove;

constexpr uint32_t kNone = 0xFFFFFFFFu;
// A move of several cards stops trying after this many moves of its own.
constexpr size_t kLongestDig = 40;

int8_t narrow(int32_t value) { return static_cast<int8_t>(value); }

// Where each card lies in the columns: its column (-1 for none) and its place from the top.
struct CardPlaces {
    std::array<int8_t, rules::kDeckSize + 1> column{};
    std::array<int8_t, rules::kDeckSize + 1> index{};

    CardPlaces() { column.fill(-1); }

    CardPlaces(const PackedTable& table, const PackedLayout& layout)
    {
        column.fill(-1);
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            for (int32_t i = 0; i < table.length[c]; ++i) {
                column[table.cards[layout.start[c] + i]] = static_cast<int8_t>(c);
                index[table.cards[layout.start[c] + i]] = static_cast<int8_t>(i);
            }
        }
    }
};


// The single moves worth trying, in the order they are tried: free cells are alike, so only the first
// empty one; empty columns are alike, so only the first; a whole column onto an empty one changes
// nothing. Answers whether the style left out a move the rules allow.
template <typename Each>
bool forEachMove(const PackedTable& table, const PackedLayout& layout, const CardPlaces& places, const SearchStyle& style,
                 Each each)
{
    bool leftOut = false;
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        if (table.length[c] > 0 && fitsHome(table, exposedCard(table, layout, c))) {
            each(PlayerMove{MoveKind::ColumnToHomeCell, narrow(c), 0, 1});
        }
    }
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        if (table.cells[f] != rules::NO_CARD && fitsHome(table, table.cells[f])) {
            each(PlayerMove{MoveKind::FreeCellToHomeCell, narrow(f), 0, 1});
        }
    }
    // Onto each exposed card, the run of the column where one of the two cards it takes heads a run:
    // for each column, the columns its run may go onto.
    const int32_t room = (layout.emptyCells + 1) * (layout.emptyColumns + 1);
    std::array<std::array<int8_t, 2>, rules::kColumns> sources{};
    std::array<std::array<int8_t, 2>, rules::kColumns> counts{};
    std::array<uint32_t, rules::kColumns> targets{};
    const uint32_t emptyTarget = layout.firstEmptyColumn >= 0 ? 1u << layout.firstEmptyColumn : 0;
    for (int32_t d = 0; d < rules::kColumns; ++d) {
        // Without a branch: which cards lie where is as the cards come. An empty column's NO_CARD, like
        // an ace, has rank 0 and takes nothing; column 7 stands in for none.
        uint8_t target = exposedCard(table, layout, d);
        int32_t rank = kFacts.rank[target];
        int32_t suit = kFacts.red[target] ? 0 : 1;
        for (int32_t k = 0; k < 2; ++k) {
            uint8_t card = rules::cardCode(std::max(rank - 1, 0), suit + 2 * k);
            int32_t c = places.column[card];
            int32_t in = c & 7;
            int32_t count = table.length[in] - places.index[card];
            bool takes = (rank != 0) & (c >= 0) & (c != d) & (count <= layout.run[in]) & (count <= room);
            sources[d][k] = static_cast<int8_t>(takes ? c : -1);
            counts[d][k] = static_cast<int8_t>(count);
            targets[in] |= static_cast<uint32_t>(takes) << d;
        }
    }
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        if (table.length[c] == 0) continue;
        for (uint32_t mask = targets[c] | emptyTarget; mask != 0; mask &= mask - 1) {
            const int32_t d = __builtin_ctz(mask);
            int32_t count = table.length[d] == 0 ? runCount(table, layout, c, d)
                            : sources[d][0] == c ? counts[d][0]
                                                 : counts[d][1];
            if (count == 0 || (table.length[d] == 0 && count == table.length[c])) continue;
            if (style.pruneRunSplits && table.length[d] > 0 && count < layout.run[c] &&
                !fitsHome(table, table.cards[layout.start[c + 1] - 1 - count])) {
                leftOut = true;
                continue;
            }
            each(PlayerMove{MoveKind::ColumnToColumn, narrow(c), narrow(d), narrow(count)});
        }
    }
    // Each free cell's card onto the exposed cards one rank above it of the other colour.
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        uint8_t card = table.cells[f];
        if (card == rules::NO_CARD) continue;
        uint32_t mask = emptyTarget;
        int32_t rank = kFacts.rank[card];
        int32_t suit = kFacts.red[card] ? 0 : 1;
        for (int32_t k = 0; k < 2 && rank + 1 < rules::kPileSizeWhenWon; ++k) {
            uint8_t taker = rules::cardCode(rank + 1, suit + 2 * k);
            int32_t d = places.column[taker];
            if (d >= 0 && places.index[taker] + 1 == table.length[d]) mask |= 1u << d;
        }
        for (; mask != 0; mask &= mask - 1) each(PlayerMove{MoveKind::FreeCellToColumn, narrow(f), narrow(__builtin_ctz(mask)), 1});
    }
    if (layout.firstEmptyCell < 0) return leftOut;
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        if (table.length[c] == 0) continue;
        if (!style.cellMoves) return true;
        each(PlayerMove{MoveKind::ColumnToFreeCell, narrow(c), narrow(layout.firstEmptyCell), 1});
    }
    return leftOut;
}

// A table being expanded, with its columns' hashes, so that the key of a table one move away
// changes only the parts the move touches.
struct Hashed {
    std::array<uint64_t, rules::kColumns> columns{};
    std::array<uint64_t, rules::kColumns> mixedA{};  // the columns' parts of the key's two halves
    std::array<uint64_t, rules::kColumns> mixedB{};
    PositionHash hash;

    Hashed() = default;

    Hashed(const PackedTable& table, const PackedLayout& layout)
    {
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            columns[c] = columnHash(&table.cards[layout.start[c]], table.length[c]);
            mixedA[c] = hashing::mixA(columns[c]);
            mixedB[c] = hashing::mixB(columns[c]);
            hash.columnsA += mixedA[c];
            hash.columnsB += mixedB[c];
        }
        for (uint8_t card : table.cells) hash.addCell(card);
        hash.setHome(table.home);
    }

    // The key after the move, before any automatic play.
    PositionKey keyAfter(const PackedTable& table, const PackedLayout& layout, const PlayerMove& move) const
    {
        const hashing::Words& words = hashing::words();
        PositionHash after = hash;
        auto replaceColumn = [&](int32_t column, uint64_t h) {
            after.columnsA += hashing::mixA(h) - mixedA[column];
            after.columnsB += hashing::mixB(h) - mixedB[column];
        };
        auto lose = [&](int32_t column, int32_t count) {
            uint64_t h = columns[column];
            const uint8_t* cards = &table.cards[layout.start[column]];
            for (int32_t i = table.length[column] - count; i < table.length[column]; ++i) h -= words.atDepth[i][cards[i]];
            replaceColumn(column, h);
        };
        auto homeGains = [&](uint8_t card) {
            std::array<uint8_t, 4> piles = table.home;
            ++piles[rules::suitOf(card)];
            after.setHome(piles);
        };
        switch (move.kind) {
            case MoveKind::ColumnToColumn: {
                const uint8_t* run = &table.cards[layout.start[move.from + 1] - move.count];
                uint64_t h = columns[move.to];
                for (int32_t j = 0; j < move.count; ++j) h += words.atDepth[table.length[move.to] + j][run[j]];
                replaceColumn(move.to, h);
                lose(move.from, move.count);
                break;
            }
            case MoveKind::ColumnToFreeCell:
                after.addCell(exposedCard(table, layout, move.from));
                lose(move.from, 1);
                break;
            case MoveKind::ColumnToHomeCell:
                homeGains(exposedCard(table, layout, move.from));
                lose(move.from, 1);
                break;
            case MoveKind::FreeCellToColumn:
                after.removeCell(table.cells[move.from]);
                replaceColumn(move.to, columns[move.to] + words.atDepth[table.length[move.to]][table.cells[move.from]]);
                break;
            case MoveKind::FreeCellToHomeCell:
                homeGains(table.cells[move.from]);
                after.removeCell(table.cells[move.from]);
                break;
        }
        return after.key();
    }
};

// Whether the automatic play may have something to do after a move that sends nothing home, from a
// table where it had nothing: the card the move uncovers in its column can go home.
// The safe cards are the table's safeNextCards.
bool uncoversSafeCard(const PackedTable& table, const PackedLayout& layout, const PlayerMove& move, uint64_t safe)
{
    if (move.kind == MoveKind::FreeCellToColumn || table.length[move.from] <= move.count) return false;
    return inCards(safe, table.cards[layout.start[move.from + 1] - move.count - 1]);
}

int32_t homeCount(const PackedTable& table) { return table.home[0] + table.home[1] + table.home[2] + table.home[3]; }

bool isWon(const PackedTable& table) { return homeCount(table) == rules::kDeckSize; }

int32_t takenCellCount(const PackedTable& table)
{
    int32_t taken = 0;
    for (uint8_t card : table.cells) taken += card != rules::NO_CARD ? 1 : 0;
    return taken;
}

int32_t scoreOf(const SearchStyle& style, int32_t out, int32_t covering, int32_t overNext, int32_t cells, int32_t empty)
{
    return style.out * out + style.covering * covering + style.overNext * overNext + style.cells * cells -
           style.emptyColumns * empty;
}


// The parts of a table's score, and for each column and each count of its cards from the top of the
// table, what those cards alone would add to it and their lowest rank: what a move that sends nothing
// home changes of the score is worked out from these without making the move.
class ScoreParts {
public:
    // Also the table's hashes and where its cards lie, in the same pass over the cards.
    // Also the layout's runs (left out where it was made).
    ScoreParts(const PackedTable& table, PackedLayout& layout, const SearchStyle& style, Hashed& hashed,
               CardPlaces& places)
        : style(style)
    {
        // The cards the home piles take next, as bits by card code.
        uint64_t nextCards = 0;
        for (int32_t suit = 0; suit < 4; ++suit) {
            if (table.home[suit] < rules::kPileSizeWhenWon) nextCards |= uint64_t{1} << rules::cardCode(table.home[suit], suit);
        }
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            const uint8_t* cards = &table.cards[layout.start[c]];
            int32_t length = table.length[c];
            int32_t base = layout.start[c] + c;  // a column's entries lie after the earlier columns' cards and ends
            first[c] = static_cast<uint8_t>(base);
            Walk walk;
            keep(base, walk);
            // As Walk::add does, with what it looks up of the card below kept from the card before (the
            // first card has none below: it counts as going on it).
            int32_t belowFace = length > 0 ? kFacts.onto[cards[0]] : 0;
            int32_t belowNext = 0;
            int32_t runFrom = 0;  // the first card of the run at the column's end
            for (int32_t i = 0; i < length; ++i) {
                uint8_t card = cards[i];
                places.column[card] = static_cast<int8_t>(c);
                places.index[card] = static_cast<int8_t>(i);
                walk.hash += hashing::words().atDepth[i][card];
                int32_t rank = kFacts.rank[card];
                walk.covering += rank > walk.lowest;
                walk.lowest = std::min(walk.lowest, rank);
                const bool broken = belowFace != kFacts.onto[card];
                walk.breaks += broken;
                runFrom = broken ? i : runFrom;
                walk.under += belowNext;
                walk.breaksOver += belowNext * walk.breaks;
                keep(base + i + 1, walk);
                belowFace = kFacts.face[card];
                belowNext = static_cast<int32_t>((nextCards >> card) & 1u);
            }
            layout.run[c] = static_cast<uint8_t>(length - runFrom);
            covering += walk.covering;
            overNext += walk.overNext();
            hashed.columns[c] = walk.hash;
            hashed.mixedA[c] = hashing::mixA(walk.hash);
            hashed.mixedB[c] = hashing::mixB(walk.hash);
            hashed.hash.columnsA += hashed.mixedA[c];
            hashed.hash.columnsB += hashed.mixedB[c];
        }
        first[rules::kColumns] = static_cast<uint8_t>(layout.start[rules::kColumns] + rules::kColumns);
        for (uint8_t card : table.cells) hashed.hash.addCell(card);
        hashed.hash.setHome(table.home);
        takenCells = takenCellCount(table);
        emptyColumns = layout.emptyColumns;
        out = rules::kDeckSize - homeCount(table);
    }

    // The score after a move that sends nothing home.
    int32_t after(const PackedTable& table, const PackedLayout& layout, const PlayerMove& move) const
    {
        switch (move.kind) {
            case MoveKind::ColumnToColumn: {
                int32_t from = move.from;
                int32_t to = move.to;
                int32_t count = move.count;
                int32_t left = table.length[from] - count;
                const uint8_t* run = &table.cards[layout.start[from + 1] - count];
                int32_t exposedRank = kFacts.rank[run[count - 1]];
                // The run's cards cover a card below them where a lower rank lies there.
                auto runCovering = [&](int32_t below) {
                    return std::clamp(exposedRank + count - 1 - std::max(below, exposedRank - 1), 0, count);
                };
                // Of the run's cards, those its piles take next lie under one run, all but the last.
                int32_t runOverNext = 0;
                for (int32_t j = 0; j + 1 < count; ++j) runOverNext += isNext(table, run[j]) ? 1 : 0;
                int32_t length = table.length[to];
                const Prefix& source = prefix[first[from] + table.length[from]];
                const Prefix& target = prefix[first[to] + length];
                int32_t coveringNow = covering - source.covering + prefix[first[from] + left].covering;
                int32_t overNextNow = overNext - source.overNext() + prefix[first[from] + left].overNext() + runOverNext;
                if (length > 0) {
                    coveringNow += runCovering(target.lowest);
                    overNextNow += isNext(table, exposedCard(table, layout, to)) ? 1 : 0;
                }
                return scoreOf(style, out, coveringNow, overNextNow, takenCells,
                               emptyColumns + (left == 0 ? 1 : 0) - (length == 0 ? 1 : 0));
            }
            case MoveKind::ColumnToFreeCell: {
                int32_t length = table.length[move.from];
                const Prefix& before = prefix[first[move.from] + length];
                const Prefix& now = prefix[first[move.from] + length - 1];
                return scoreOf(style, out, covering - before.covering + now.covering, overNext - before.overNext() + now.overNext(),
                               takenCells + 1, emptyColumns + (length == 1 ? 1 : 0));
            }
            case MoveKind::FreeCellToColumn: {
                int32_t length = table.length[move.to];
                if (length == 0) return scoreOf(style, out, covering, overNext, takenCells - 1, emptyColumns - 1);
                bool covers = kFacts.rank[table.cells[move.from]] > prefix[first[move.to] + length].lowest;
                bool overNextCard = isNext(table, exposedCard(table, layout, move.to));
                return scoreOf(style, out, covering + (covers ? 1 : 0), overNext + (overNextCard ? 1 : 0), takenCells - 1,
                               emptyColumns);
            }
            case MoveKind::ColumnToHomeCell:
            case MoveKind::FreeCellToHomeCell: break;
        }
        return scoreOf(style, out, covering, overNext, takenCells, emptyColumns);  // never: home moves are scored on the table they make
    }

    // The key and the score of a table made from this one (before) where only the columns of the mask
    // changed their part (with a home pile grown, the column of the card it takes next is among them).
    // Of each such column, the cards it still holds from the bottom as before are taken as they were
    // counted, unless a pile now takes one of them next.
    struct Made {
        PositionKey key;
        int32_t score;
    };
    Made made(const PackedTable& before, const PackedTable& next, const PackedLayout& layout, uint32_t changed,
              const CardPlaces& places, const Hashed& hashed) const
    {
        // For each column, how many of its first cards may be taken as counted.
        std::array<uint8_t, rules::kColumns + 1> counted{};  // the last for none, without a branch
        counted.fill(rules::kDeckSize);
        for (int32_t suit = 0; suit < 4; ++suit) {
            int32_t rank = next.home[suit];
            uint8_t card = rules::cardCode(std::min(rank, rules::kPileSizeWhenWon - 1), suit);
            int32_t column = places.column[card];
            bool grew = (rank != before.home[suit]) & (rank < rules::kPileSizeWhenWon) & (column >= 0);
            int32_t at = grew ? column : rules::kColumns;
            counted[at] = std::min<uint8_t>(counted[at], static_cast<uint8_t>(places.index[card] + 1));
        }
        PositionHash hash = hashed.hash;
        int32_t coveringNow = covering;
        int32_t overNextNow = overNext;
        for (uint32_t mask = changed; mask != 0; mask &= mask - 1) {
            const int32_t c = __builtin_ctz(mask);
            const uint8_t* cards = &next.cards[layout.start[c]];
            const int32_t length = next.length[c];
            const int32_t same = std::min(layout.fewest[c], counted[c]);
            Walk walk = kept(first[c] + same);
            for (int32_t i = same; i < length; ++i) walk.add(next, cards, i);
            const Prefix& whole = prefix[first[c] + columnLength(c)];
            coveringNow += walk.covering - whole.covering;
            overNextNow += walk.overNext() - whole.overNext();
            hash.columnsA += hashing::mixA(walk.hash) - hashed.mixedA[c];
            hash.columnsB += hashing::mixB(walk.hash) - hashed.mixedB[c];
        }
        hash.cellWords = 0;
        for (uint8_t card : next.cells) hash.addCell(card);
        hash.setHome(next.home);
        int32_t empty = 0;
        for (uint8_t length : next.length) empty += length == 0 ? 1 : 0;
        return {hash.key(), scoreOf(style, rules::kDeckSize - homeCount(next), coveringNow, overNextNow, takenCellCount(next), empty)};
    }

private:
    static constexpr uint8_t kNoRank = 99;

    // What the first cards of a column alone add to the score, and their lowest rank; and to go on
    // counting from there: the breaks between runs among them, and of the next cards among them lying
    // under at least one card, how many and the breaks up to the card above each.
    struct Prefix {
        uint8_t covering;
        uint8_t lowest;
        uint8_t breaks;
        uint8_t under;
        uint8_t breaksOver;  // at most 4 next cards, each under at most 51 breaks

        // Each next card under at least one: the runs over it, 1 + the breaks above it.
        int32_t overNext() const { return under * (1 + breaks) - breaksOver; }
    };

    // Counting a column's cards from the top of the table, with its hash.
    struct Walk {
        uint64_t hash = 0;
        int32_t covering = 0;
        int32_t lowest = kNoRank;
        int32_t breaks = 0;
        int32_t under = 0;
        int32_t breaksOver = 0;

        // Each next card under at least one: the runs over it, 1 + the breaks above it.
        int32_t overNext() const { return under * (1 + breaks) - breaksOver; }

        void add(const PackedTable& table, const uint8_t* cards, int32_t i)
        {
            uint8_t card = cards[i];
            hash += hashing::words().atDepth[i][card];
            int32_t rank = kFacts.rank[card];
            covering += rank > lowest;
            lowest = std::min(lowest, rank);
            if (i > 0) {
                breaks += !goesOn(card, cards[i - 1]);
                // The card below is now under one: count it if its pile takes it next.
                int32_t next = isNext(table, cards[i - 1]);
                under += next;
                breaksOver += next * breaks;
            }
        }
    };

    void keep(int32_t at, const Walk& walk)
    {
        prefix[at] = {static_cast<uint8_t>(walk.covering), static_cast<uint8_t>(walk.lowest), static_cast<uint8_t>(walk.breaks),
                      static_cast<uint8_t>(walk.under), static_cast<uint8_t>(walk.breaksOver)};
        hashes[at] = walk.hash;
    }

    Walk kept(int32_t at) const
    {
        const Prefix& part = prefix[at];
        Walk walk;
        walk.hash = hashes[at];
        walk.covering = part.covering;
        walk.lowest = part.lowest;
        walk.breaks = part.breaks;
        walk.under = part.under;
        walk.breaksOver = part.breaksOver;
        return walk;
    }

    static bool isNext(const PackedTable& table, uint8_t card) { return kFacts.rank[card] == table.home[kFacts.suit[card]]; }
    int32_t columnLength(int32_t column) const { return first[column + 1] - first[column] - 1; }

    const SearchStyle& style;
    std::array<Prefix, rules::kDeckSize + rules::kColumns> prefix;  // every entry of a column, up to its length, written before it is read
    std::array<uint64_t, rules::kDeckSize + rules::kColumns> hashes;  // the same: of the first cards, their hash
    std::array<uint8_t, rules::kColumns + 1> first{};
    int32_t covering = 0;
    int32_t overNext = 0;
    int32_t takenCells = 0;
    int32_t emptyColumns = 0;
    int32_t out = 0;
};

// Moves away the cards above one card of a column (onto columns that take them, else into the first
// empty free cell, else onto an empty column), then sends the card home (goal -1) or moves it, with
// the run above it, onto the column goal. Answers false, with the table part-way, when it cannot.
class Dig {
public:
    // The table and its layout, at rest when the automatic play has nothing to do on it.
    Dig(PackedTable& table, const PackedLayout& layout, bool autoplay, bool atRest, std::vector<PlayerMove>& moves)
        : table(table), layout(layout), autoplay(autoplay), atRest(atRest), moves(moves), safe(safeNextCards(table))
    {
    }

    bool run(int32_t column, int32_t index, int32_t goal)
    {
        moves.clear();
        const uint8_t card = table.cards[layout.start[column] + index];
        const uint8_t parent = goal >= 0 ? exposedCard(table, layout, goal) : 0;
        while (moves.size() < kLongestDig) {
            if (table.length[column] <= index || table.cards[layout.start[column] + index] != card) {
                // The automatic play took it home.
                return goal < 0 && table.home[kFacts.suit[card]] > kFacts.rank[card];
            }
            if (goal >= 0 && (table.length[goal] == 0 || exposedCard(table, layout, goal) != parent)) return false;
            int32_t above = table.length[column] - 1 - index;
            PlayerMove move{};
            if (goal < 0 && above == 0) {
                move = PlayerMove{MoveKind::ColumnToHomeCell, narrow(column), 0, 1};
            } else if (goal >= 0 && runCount(table, layout, column, goal) == above + 1) {
                move = PlayerMove{MoveKind::ColumnToColumn, narrow(column), narrow(goal), narrow(above + 1)};
            } else if (above == 0 || !clearing(column, goal, above, move)) {
                return false;
            }
            make(move);
            if ((move.to == goal && move.kind == MoveKind::ColumnToColumn) || isHomeMove(move)) return true;
        }
        return false;
    }

private:
    // A move that takes cards off the column, none of them the card (above of them lie over it).
    bool clearing(int32_t column, int32_t goal, int32_t above, PlayerMove& move) const
    {
        // The first other column whose exposed card takes one of the cards the rules would carry from
        // the end of the run (as many as the room allows, no more than lie above): the cards' faces that
        // would take them as bits, and the columns whose exposed card has one, without branches.
        const uint8_t* end = &table.cards[layout.start[column + 1]];
        const int32_t room = (layout.emptyCells + 1) * (layout.emptyColumns + 1);
        const int32_t most = std::min({static_cast<int32_t>(layout.run[column]), room, above});
        uint32_t takers = 0;
        for (int32_t j = 1; j <= most; ++j) takers |= 1u << kFacts.onto[end[-j]];
        uint32_t columns = 0;
        for (int32_t d = 0; d < rules::kColumns; ++d) {
            // An empty column's face takes nothing.
            columns |= ((takers >> kFacts.face[layout.exposed[d]]) & 1u) << d;
        }
        columns &= ~(1u << column) & ~(goal >= 0 ? 1u << goal : 0u);
        if (columns != 0) {
            const int32_t d = __builtin_ctz(columns);
            const int32_t count = kFacts.rank[exposedCard(table, layout, d)] - kFacts.rank[end[-1]];
            move = PlayerMove{MoveKind::ColumnToColumn, narrow(column), narrow(d), narrow(count)};
            return true;
        }
        if (layout.firstEmptyCell >= 0) {
            move = PlayerMove{MoveKind::ColumnToFreeCell, narrow(column), narrow(layout.firstEmptyCell), 1};
            return true;
        }
        if (layout.firstEmptyColumn >= 0) {
            int32_t count = runCount(table, layout, column, layout.firstEmptyColumn);
            if (count > 0 && count <= above) {
                move = PlayerMove{MoveKind::ColumnToColumn, narrow(column), narrow(layout.firstEmptyColumn), narrow(count)};
                return true;
            }
        }
        return false;
    }

    void make(const PlayerMove& move)
    {
        if (move.kind != MoveKind::FreeCellToColumn && move.kind != MoveKind::FreeCellToHomeCell) touched |= 1u << move.from;
        if (move.kind == MoveKind::ColumnToColumn || move.kind == MoveKind::FreeCellToColumn) touched |= 1u << move.to;
        bool mayGoHome = autoplay && (!atRest || isHomeMove(move) || uncoversSafeCard(table, layout, move, safe));
        applyPacked(table, layout.start.data(), move);
        moves.push_back(move);
        layout.afterMove(table, move);
        if (mayGoHome) {
            autoplayPacked(table, layout);
            safe = safeNextCards(table);
        }
        atRest = true;
    }

public:
    PackedTable& table;
    PackedLayout layout;  // of the table as the moves left it
    uint32_t touched = 0;  // the columns the moves took cards from or laid cards on

private:
    const bool autoplay;
    bool atRest;
    std::vector<PlayerMove>& moves;
    uint64_t safe;  // the table's safeNextCards
};

// For each card, how many exposed cards would take it.
struct Takers {
    std::array<uint8_t, rules::kDeckSize + 1> count{};

    Takers(const PackedTable& table, const PackedLayout& layout)
    {
        for (int32_t d = 0; d < rules::kColumns; ++d) {
            if (table.length[d] == 0) continue;
            uint8_t exposed = exposedCard(table, layout, d);
            int32_t rank = kFacts.rank[exposed];
            if (rank == 0) continue;
            int32_t suit = kFacts.red[exposed] ? 0 : 1;
            ++count[rules::cardCode(rank - 1, suit)];
            ++count[rules::cardCode(rank - 1, suit + 2)];
        }
    }
};

// Whether the cards above one card of a column might be moved away: each run among them that no
// exposed card of another column (nor of the goal) takes needs a free cell or an empty column of its own.
bool mayDig(const PackedTable& table, const PackedLayout& layout, const Takers& takers, int32_t column, int32_t index,
            int32_t goal)
{
    const uint8_t* cards = &table.cards[layout.start[column]];
    const uint8_t own = cards[table.length[column] - 1];
    const uint8_t goalCard = goal >= 0 ? exposedCard(table, layout, goal) : rules::NO_CARD;  // no card takes none
    // Counted over the cards above without a branch each: each that heads a run among them (the one on
    // the card, or one that does not go on the card below it) and that nothing else takes.
    int32_t needed = 0;
    for (int32_t i = index + 1; i < table.length[column]; ++i) {
        bool heads = (i == index + 1) | !goesOn(cards[i], cards[i - 1]);
        int32_t takenBy = takers.count[cards[i]] - static_cast<int32_t>(goesOn(cards[i], own)) -
                          static_cast<int32_t>(goesOn(cards[i], goalCard));
        needed += static_cast<int32_t>(heads & (takenBy <= 0));
    }
    return needed <= layout.emptyCells + layout.emptyColumns;
}

// The positions still to expand, lowest priority first and, of equal ones, the newest: for each
// priority a list threaded through the nodes (each node's link to the next of its priority is the
// caller's), so that adding one costs next to nothing (most are never taken). A node is in the list at
// most once at a time.
class OpenList {
public:
    void push(int32_t priority, uint32_t node, uint32_t& link)
    {
        if (heads.empty()) base = priority - kSlack;
        if (priority < base) {
            int32_t grow = base - priority + kSlack;
            heads.insert(heads.begin(), static_cast<size_t>(grow), kNone);
            base -= grow;
            lowest += static_cast<size_t>(grow);
        }
        size_t at = static_cast<size_t>(priority - base);
        if (at >= heads.size()) heads.resize(at + kSlack, kNone);
        link = heads[at];
        heads[at] = node;
        lowest = std::min(lowest, at);
        ++count;
    }

    // The node to expand next, given each node's link.
    template <typename Link>
    uint32_t pop(Link linkOf)
    {
        while (heads[lowest] == kNone) ++lowest;
        uint32_t node = heads[lowest];
        heads[lowest] = linkOf(node);
        --count;
        return node;
    }

    bool empty() const { return count == 0; }

private:
    static constexpr int32_t kSlack = 256;
    std::vector<uint32_t> heads;  // by priority from base
    int32_t base = 0;
    size_t lowest = SIZE_MAX;
    size_t count = 0;
};

class Search {
public:
    Search(const rules::Table& start, bool autoplay, const SearchLimits& limits, const SearchStyle& style,
           const std::atomic<bool>* cancel)
        : start(start), autoplay(autoplay), limits(limits), style(style), cancel(cancel)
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
        PackedTable root = packTable(start);
        PackedTable settled = root;
        rootAtRest = !autoplay || autoplayPacked(settled) == 0;
        seen.insert(packedKey(root));
        // Room for the positions of most searches, made once.
        nodes.reserve(1 << 12);
        pool.reserve(1 << 12);
        tables.reserve(1 << 10);
        nodes.emplace_back(kNone, 0, nullptr, 0, pool);
        tables.push_back(root);
        nodes[0].table = 0;
        open.push(0, 0, nodes[0].link);
        while (!open.empty()) {
            if (answer.iterations >= limits.iterations || seen.size() >= limits.states) return answer;
            if (cancel != nullptr && (answer.iterations & 255) == 0 && cancel->load(std::memory_order_relaxed)) {
                return answer;
            }
            uint32_t at = open.pop([this](uint32_t node) { return nodes[node].link; });
            ++answer.iterations;
            uint32_t won = expand(at);
            if (won != kNone) {
                answer.outcome = Outcome::Winnable;
                found = movesTo(won);
                return answer;
            }
        }
        answer.outcome = leftOut ? Outcome::Unknown : Outcome::Lost;
        exhausted = true;
        return answer;
    }

    // Out of positions with some move the style leaves out untried.
    bool ranOutPartly() const { return exhausted && leftOut; }

    // A winnable start's moves (its answer's line is left to the caller).
    std::vector<PlayerMove> found;

private:
    struct Node {
        uint32_t parent;
        uint32_t depth;  // moves from the start
        uint32_t table;  // in tables, once expanded
        uint32_t link;   // the next of its priority still to expand
        // The move that leads here from the parent, or where the moves that do begin in the pool.
        union {
            PlayerMove move;
            uint32_t movesFrom;
        };
        uint8_t moveCount;
        bool quiet;  // one move that sent nothing home

        Node(uint32_t parent, uint32_t depth, const PlayerMove* moves, size_t count, std::vector<PlayerMove>& pool)
            : parent(parent), depth(depth), table(kNone), link(kNone), movesFrom(0),
              moveCount(static_cast<uint8_t>(count)), quiet(false)
        {
            if (count == 1) {
                move = moves[0];
                return;
            }
            movesFrom = static_cast<uint32_t>(pool.size());
            pool.insert(pool.end(), moves, moves + count);
        }
    };

    const PlayerMove* movesOf(const Node& node) const { return node.moveCount == 1 ? &node.move : &pool[node.movesFrom]; }


    // The node's table: its parent's, with its moves made.
    PackedTable tableOf(uint32_t at) const
    {
        const Node& node = nodes[at];
        if (node.table != kNone) return tables[node.table];
        PackedTable table = tables[nodes[node.parent].table];
        const PlayerMove* moves = movesOf(node);
        if (node.quiet) {
            applyPacked(table, moves[0]);
            return table;
        }
        // As the moves were made: the automatic play where it may have something to do.
        bool atRest = node.parent != 0 || rootAtRest;
        for (uint32_t k = 0; k < node.moveCount; ++k) {
            const PlayerMove& move = moves[k];
            applyPacked(table, move);
            if (autoplay && (!atRest || mayAutoplayAfter(table, move))) autoplayPacked(table);
            atRest = true;
        }
        return table;
    }

    // Remembers a new position with its score and queues it.
    void push(uint32_t parent, const PlayerMove* moves, size_t count, int32_t value, bool several)
    {
        uint32_t index = static_cast<uint32_t>(nodes.size());
        uint32_t depth = nodes[parent].depth + static_cast<uint32_t>(count);
        nodes.emplace_back(parent, depth, moves, count, pool);
        int32_t priority = 16 * value + style.depth * static_cast<int32_t>(depth) - (several ? style.severalCards : 0);
        open.push(priority, index, nodes[index].link);
    }

    // The columns of a table made from the one expanded whose parts of the key and score may differ:
    // those the moves touched, those the automatic play took cards from, and, where a home pile grew,
    // the one that holds the card it takes next now.
    static uint32_t changedColumns(const PackedTable& before, const PackedTable& after, uint32_t touched,
                                   const CardPlaces& places)
    {
        uint32_t changed = touched;
        // Without a branch a column: which lengths changed is as the cards come.
        for (int32_t c = 0; c < rules::kColumns; ++c) changed |= static_cast<uint32_t>(after.length[c] != before.length[c]) << c;
        for (int32_t suit = 0; suit < 4; ++suit) {
            // Without a branch (a full pile's next card stands in as its king, never in a column then).
            int32_t rank = after.home[suit];
            int32_t column = places.column[rules::cardCode(std::min(rank, rules::kPileSizeWhenWon - 1), suit)];
            bool grew = (rank != before.home[suit]) & (rank < rules::kPileSizeWhenWon) & (column >= 0);
            changed |= static_cast<uint32_t>(grew) << (column & 7);
        }
        return changed;
    }

    // Remembers a new position the moves made from the table expanded, unless seen; answers the node
    // when it wins.
    uint32_t addMade(uint32_t parent, const PlayerMove* moves, size_t count, const PackedTable& before,
                     const PackedTable& next, const PackedLayout& layout, uint32_t changed, const CardPlaces& places,
                     const Hashed& hashed, const ScoreParts& parts, bool several)
    {
        const ScoreParts::Made made = parts.made(before, next, layout, changed, places, hashed);
        if (!seen.insert(made.key)) return kNone;
        if (isWon(next)) {
            nodes.emplace_back(parent, 0, moves, count, pool);
            return static_cast<uint32_t>(nodes.size() - 1);
        }
        push(parent, moves, count, made.score, several);
        return kNone;
    }

    uint32_t expand(uint32_t at)
    {
        const PackedTable table = tableOf(at);
        if (nodes[at].table == kNone) {
            nodes[at].table = static_cast<uint32_t>(tables.size());
            tables.push_back(table);
        }
        PackedLayout runsLeftOut(table, PackedLayout::Runs::LeftOut);
        Hashed hashed;
        CardPlaces places;
        const ScoreParts parts(table, runsLeftOut, style, hashed, places);
        const PackedLayout& layout = runsLeftOut;
        const bool atRest = at != 0 || rootAtRest;
        const uint64_t safe = safeNextCards(table);
        uint32_t won = kNone;
        leftOut |= forEachMove(table, layout, places, style, [&](const PlayerMove& move) {
            if (won != kNone) return;
            if (!isHomeMove(move) && !(autoplay && (!atRest || uncoversSafeCard(table, layout, move, safe)))) {
                // Nothing goes home: the move is judged without being made.
                if (seen.insert(hashed.keyAfter(table, layout, move))) {
                    push(at, &move, 1, parts.after(table, layout, move), false);
                    nodes.back().quiet = true;
                }
                return;
            }
            PackedTable next = table;
            PackedLayout nextLayout = layout;
            applyPacked(next, nextLayout.start.data(), move);
            nextLayout.afterMove(next, move);
            if (autoplay) autoplayPacked(next, nextLayout);
            uint32_t touched = move.kind == MoveKind::FreeCellToColumn || move.kind == MoveKind::FreeCellToHomeCell ? 0 : 1u << move.from;
            if (move.kind == MoveKind::ColumnToColumn || move.kind == MoveKind::FreeCellToColumn) touched |= 1u << move.to;
            won = addMade(at, &move, 1, table, next, nextLayout, changedColumns(table, next, touched, places), places, hashed,
                          parts, false);
        });
        if (won == kNone) won = digs(at, table, layout, places, hashed, parts, atRest);
        return won;
    }

    // The moves of several cards: each suit's next card dug out and sent home, and each card that an
    // exposed card would take dug out and moved there with the run above it.
    uint32_t digs(uint32_t at, const PackedTable& table, const PackedLayout& layout, const CardPlaces& places,
                  const Hashed& hashed, const ScoreParts& parts, bool atRest)
    {
        const auto& column = places.column;
        const auto& index = places.index;
        const Takers takers(table, layout);
        uint32_t won = kNone;
        auto tryDig = [&](uint8_t card, int32_t goal) {
            // Tested at once, without branches (column 7 stands in for none): the card lies in a column
            // under another (an exposed card has nothing to dig out); onto a column, it does not head the
            // run at its column's end (that moves in one move of its own) and lies under few enough.
            const int32_t in = column[card] & 7;
            const int32_t above = table.length[in] - 1 - index[card];
            const bool worth = goal >= 0 ? (above >= layout.run[in]) & (above <= style.deepestUnderCard) : true;
            if ((won != kNone) | (column[card] < 0) | (above <= 0) | !worth) return;
            // A pile's next card under one card goes home by the automatic play once that card moves, if it
            // is safe there: a move of one card.
            if (goal < 0 && autoplay && above == 1 && safeHome(table, card)) return;
            // Onto a column, a card that its pile takes next and where it is safe goes home by the
            // automatic play as soon as it lies free, which it does before it moves when the card on it
            // does not go on it.
            if (goal >= 0 && autoplay && fitsHome(table, card) && safeHome(table, card) &&
                !goesOn(table.cards[layout.start[in] + index[card] + 1], card)) {
                return;
            }
            if (!mayDig(table, layout, takers, column[card], index[card], goal)) return;
            PackedTable next = table;
            Dig dig(next, layout, autoplay, atRest, digMoves);
            if (!dig.run(column[card], index[card], goal) || digMoves.size() < 2) return;
            won = addMade(at, digMoves.data(), digMoves.size(), table, next, dig.layout,
                          changedColumns(table, next, dig.touched, places), places, hashed, parts, true);
        };
        for (int32_t suit = 0; suit < 4; ++suit) {
            if (table.home[suit] < rules::kPileSizeWhenWon) tryDig(rules::cardCode(table.home[suit], suit), -1);
        }
        for (int32_t d = 0; d < rules::kColumns; ++d) {
            if (table.length[d] == 0) continue;
            uint8_t parent = exposedCard(table, layout, d);
            int32_t rank = rules::rankOf(parent);
            if (rank == 0) continue;
            // The two cards of the other colour one rank below.
            int32_t first = rules::isRedCard(parent) ? 0 : 1;
            tryDig(rules::cardCode(rank - 1, first), d);
            tryDig(rules::cardCode(rank - 1, first + 2), d);
        }
        return won;
    }

    // The player's moves to the node (the automatic play after each makes the rest of its line).
    std::vector<PlayerMove> movesTo(uint32_t node) const
    {
        std::vector<uint32_t> chain;
        for (uint32_t n = node; n != 0; n = nodes[n].parent) chain.push_back(n);
        std::vector<PlayerMove> moves;
        for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
            const PlayerMove* made = movesOf(nodes[*n]);
            moves.insert(moves.end(), made, made + nodes[*n].moveCount);
        }
        return moves;
    }

    const rules::Table start;
    const bool autoplay;
    const SearchLimits limits;
    const SearchStyle style;
    const std::atomic<bool>* cancel;
    bool rootAtRest = true;
    bool exhausted = false;
    bool leftOut = false;
    std::vector<Node> nodes;
    std::vector<PlayerMove> pool;
    std::vector<PackedTable> tables;
    OpenList open;
    PositionSet seen{1 << 12};
    std::vector<PlayerMove> digMoves;
};

}  // namespace

namespace {

// The answer with its line made from the search's moves, or the moves handed over as they are.
Answer withLine(const rules::Table& start, bool autoplay, Answer answer, Search& search, std::vector<PlayerMove>* moves)
{
    if (answer.outcome != Outcome::Winnable) return answer;
    if (moves != nullptr) {
        *moves = std::move(search.found);
    } else {
        answer.line = packedLine(start, autoplay, search.found);
    }
    return answer;
}

}  // namespace

Answer searchOwnStyled(const rules::Table& start, bool autoplay, const SearchLimits& limits, const SearchStyle& style,
                       const std::atomic<bool>* cancel)
{
    Search search(start, autoplay, limits, style, cancel);
    return withLine(start, autoplay, search.run(), search, nullptr);
}

Answer searchOwn(const rules::Table& start, bool autoplay, const SearchLimits& limits, const std::atomic<bool>* cancel,
                 std::vector<rules::PlayerMove>* moves)
{
    Search guided(start, autoplay, limits, SearchStyle{}, cancel);
    Answer answer = guided.run();
    if (!guided.ranOutPartly()) return withLine(start, autoplay, answer, guided, moves);
    // Out of positions with some moves left untried: the search that tries them all decides.
    SearchLimits rest{limits.iterations - std::min(limits.iterations, answer.iterations), limits.states};
    SearchStyle every;
    every.pruneRunSplits = false;
    every.cellMoves = true;
    Search complete(start, autoplay, rest, every, cancel);
    Answer found = complete.run();
    found.iterations += answer.iterations;
    return withLine(start, autoplay, found, complete, moves);
}

}  // namespace assist
