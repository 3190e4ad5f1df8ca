// SPDX-License-Identifier: GPL-3.0-or-later
// The table packed small for the searches: the columns' cards back to back, the free cells, and each
// suit's home pile by its height (home cells are alike but for their suit). The moves, their effect and
// the automatic play are this game's, as the rules core has them; the searches' lines are replayed on
// the rules core all the same before anyone sees them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "assist/Line.h"
#include "assist/PositionKey.h"
#include "rules/TableRules.h"

namespace assist {

struct PackedTable {
    std::array<uint8_t, rules::kDeckSize> cards{};  // column 0 from the top of the table, then column 1, ...
    std::array<uint8_t, rules::kColumns> length{};
    std::array<uint8_t, rules::kFreeCells> cells{};  // by place; 0 is an empty cell
    std::array<uint8_t, 4> home{};                   // cards home, by suit

    bool operator==(const PackedTable& other) const
    {
        return cards == other.cards && length == other.length && cells == other.cells && home == other.home;
    }
};

PackedTable packTable(const rules::Table& table);

// Rank, suit and colour of each card code, looked up rather than divided out.
struct CardFacts {
    std::array<uint8_t, rules::kDeckSize + 1> rank{};
    std::array<uint8_t, rules::kDeckSize + 1> suit{};
    std::array<uint8_t, rules::kDeckSize + 1> red{};
    // Rank and colour in one (twice the rank, plus one for red: 0 to 25), and that of the card each goes
    // onto (2 to 27): a card goes onto another when its onto is the other's face. No card goes onto a
    // king, nor onto or with no card (whose face, 31, is still a bit of a 32-bit word).
    std::array<uint8_t, rules::kDeckSize + 1> face{};
    std::array<uint8_t, rules::kDeckSize + 1> onto{};
    constexpr CardFacts()
    {
        face[0] = 31;
        onto[0] = 0xFF;
        for (int32_t card = 1; card <= rules::kDeckSize; ++card) {
            rank[card] = static_cast<uint8_t>(rules::rankOf(static_cast<rules::CardCode>(card)));
            suit[card] = static_cast<uint8_t>(rules::suitOf(static_cast<rules::CardCode>(card)));
            red[card] = rules::isRedCard(static_cast<rules::CardCode>(card)) ? 1 : 0;
            face[card] = static_cast<uint8_t>(2 * rank[card] + red[card]);
            onto[card] = static_cast<uint8_t>(2 * (rank[card] + 1) + 1 - red[card]);
        }
    }
};
inline constexpr CardFacts kFacts;

inline bool differentColors(uint8_t a, uint8_t b) { return kFacts.red[a] != kFacts.red[b]; }

inline bool fitsHome(const PackedTable& table, rules::CardCode card)
{
    return table.home[kFacts.suit[card]] == kFacts.rank[card];
}

// The game's safety rule: aces and twos always; a higher card once both home piles of the other colour
// hold the rank below it.
inline bool safeHome(const PackedTable& table, rules::CardCode card)
{
    int32_t rank = kFacts.rank[card];
    if (rank < 2) return true;
    int32_t first = kFacts.red[card] ? 0 : 1;  // spades for a red card, hearts for a black one
    return table.home[first] >= rank && table.home[first + 2] >= rank;
}

// The cards the automatic play sends home once they lie free, as bits by card code: each suit's next
// card where it is safe there. Worked out without branches.
inline uint64_t safeNextCards(const PackedTable& table)
{
    uint64_t cards = 0;
    for (int32_t suit = 0; suit < 4; ++suit) {
        int32_t rank = table.home[suit];
        int32_t other = (suit & 1) ^ 1;  // spades and clubs (0, 2) for a red suit, hearts and diamonds for a black
        // As ints, so that the test stays free of branches.
        int32_t partnersHome = int32_t{table.home[other] >= rank} & int32_t{table.home[other + 2] >= rank};
        int32_t safe = int32_t{rank < 2} | partnersHome;
        cards |= static_cast<uint64_t>(int32_t{rank < rules::kPileSizeWhenWon} & safe) << rules::cardCode(rank, suit);
    }
    return cards;
}

inline bool inCards(uint64_t cards, uint8_t card) { return ((cards >> card) & 1u) != 0; }

// The card goes onto the other: the other colour, one rank lower.
inline bool goesOn(uint8_t card, uint8_t onto)
{
    // Rank and colour tested at once: a branch here is mispredicted often, as cards come.
    return kFacts.onto[card] == kFacts.face[onto];
}

inline bool isHomeMove(const rules::PlayerMove& move)
{
    return move.kind == rules::MoveKind::ColumnToHomeCell || move.kind == rules::MoveKind::FreeCellToHomeCell;
}

// The set bits of each byte, looked up: the compiler's own count is a library call on the baseline
// processor, and the layout counts empty places after every move.
struct BitCounts {
    std::array<uint8_t, 256> of{};
    constexpr BitCounts()
    {
        for (int32_t mask = 1; mask < 256; ++mask) of[mask] = static_cast<uint8_t>(of[mask >> 1] + (mask & 1));
    }
};
inline constexpr BitCounts kBitCounts;

// Where each column lies in the packed cards, the run at its end, and the empty places.
struct PackedLayout {
    std::array<uint8_t, rules::kColumns + 1> start{};
    std::array<uint8_t, rules::kColumns> run{};  // the cards of the alternating run at each column's end
    std::array<uint8_t, rules::kColumns> exposed{};  // each column's exposed card, NO_CARD for an empty one
    // The fewest cards each column held since this layout was made: the cards below lie as they did.
    std::array<uint8_t, rules::kColumns> fewest{};
    int32_t emptyCells = 0;
    int32_t emptyColumns = 0;
    int32_t firstEmptyCell = -1;
    int32_t firstEmptyColumn = -1;

    // Whether the runs are worked out, or left to the caller, who works them out in a pass of its own.
    enum class Runs { Found, LeftOut };

    explicit PackedLayout(const PackedTable& table, Runs runs = Runs::Found)
    {
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            start[c + 1] = static_cast<uint8_t>(start[c] + table.length[c]);
            emptyColumnMask |= static_cast<uint32_t>(table.length[c] == 0) << c;
        }
        for (int32_t f = 0; f < rules::kFreeCells; ++f) {
            emptyCellMask |= static_cast<uint32_t>(table.cells[f] == rules::NO_CARD) << f;
        }
        counted();
        for (int32_t c = 0; c < rules::kColumns; ++c) {
            if (runs == Runs::Found) run[c] = runOf(table, c);
            exposed[c] = exposedOf(table, c);
        }
        fewest = table.length;
    }

    // The same for the table a move made from the one this describes (before any automatic play):
    // only the places the move changed are looked at again.
    void afterMove(const PackedTable& table, const rules::PlayerMove& move)
    {
        const int32_t count = move.count;
        // Tested one after another, most common first: a jump table's branch is mispredicted often.
        if (move.kind == rules::MoveKind::ColumnToColumn) {
            later(move.from, -count);
            later(move.to, count);
            run[move.to] = static_cast<uint8_t>(table.length[move.to] > count ? run[move.to] + count : count);
            exposed[move.to] = exposed[move.from];
            emptyColumnMask &= ~(1u << move.to);
        } else if (move.kind == rules::MoveKind::ColumnToFreeCell) {
            later(move.from, -1);
            emptyCellMask &= ~(1u << move.to);
        } else if (move.kind == rules::MoveKind::ColumnToHomeCell) {
            later(move.from, -1);
        } else {
            if (move.kind == rules::MoveKind::FreeCellToColumn) {
                later(move.to, 1);
                run[move.to] = static_cast<uint8_t>(table.length[move.to] > 1 ? run[move.to] + 1 : 1);
                exposed[move.to] = exposedOf(table, move.to);
                emptyColumnMask &= ~(1u << move.to);
            }
            emptyCellMask |= 1u << move.from;
            counted();
            return;
        }
        lost(table, move.from, count);
        counted();
    }

    // The same after the column's exposed card went home.
    void afterHome(const PackedTable& table, int32_t column)
    {
        later(column, -1);
        lost(table, column, 1);
        counted();
    }

    // The same after the free cell's card went home.
    void afterCellHome(int32_t cell)
    {
        emptyCellMask |= 1u << cell;
        counted();
    }

private:
    uint32_t emptyColumnMask = 0;
    uint32_t emptyCellMask = 0;

    // The columns after this one begin delta cards later: the eight starts after the first as the bytes
    // of one word, each changed at once (none passes 0 or 255, so no byte carries into the next).
    void later(int32_t column, int32_t delta)
    {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        uint64_t starts = 0;
        std::memcpy(&starts, &start[1], sizeof starts);
        const uint64_t each = (uint64_t{0x0101010101010101} << (8 * column));
        starts = delta >= 0 ? starts + each * static_cast<uint64_t>(delta) : starts - each * static_cast<uint64_t>(-delta);
        std::memcpy(&start[1], &starts, sizeof starts);
#else
        for (int32_t c = column + 1; c <= rules::kColumns; ++c) start[c] = static_cast<uint8_t>(start[c] + delta);
#endif
    }

    // The column lost count cards from its end: what is left of its run, or the run of the cards now at
    // its end.
    void lost(const PackedTable& table, int32_t column, int32_t count)
    {
        exposed[column] = exposedOf(table, column);
        fewest[column] = std::min(fewest[column], table.length[column]);
        if (count < run[column]) {
            run[column] = static_cast<uint8_t>(run[column] - count);
            return;
        }
        run[column] = runOf(table, column);
        if (table.length[column] == 0) emptyColumnMask |= 1u << column;
    }

    void counted()
    {
        emptyColumns = kBitCounts.of[emptyColumnMask];
        emptyCells = kBitCounts.of[emptyCellMask];
        // Without a branch: a bit past the places stands for none.
        const int32_t column = __builtin_ctz(emptyColumnMask | 1u << rules::kColumns);
        const int32_t cell = __builtin_ctz(emptyCellMask | 1u << rules::kFreeCells);
        firstEmptyColumn = column < rules::kColumns ? column : -1;
        firstEmptyCell = cell < rules::kFreeCells ? cell : -1;
    }

    uint8_t exposedOf(const PackedTable& table, int32_t column) const
    {
        return table.length[column] > 0 ? table.cards[start[column + 1] - 1] : rules::NO_CARD;
    }

    uint8_t runOf(const PackedTable& table, int32_t column) const
    {
        int32_t length = table.length[column];
        if (length == 0) return 0;
        const uint8_t* cards = &table.cards[start[column]];
        int32_t i = length - 1;
        while (i > 0 && goesOn(cards[i], cards[i - 1])) --i;
        return static_cast<uint8_t>(length - i);
    }
};

// The column's exposed card (NO_CARD for an empty column).
inline uint8_t exposedCard(const PackedTable&, const PackedLayout& layout, int32_t column) { return layout.exposed[column]; }

// The cards the rules carry from one column onto another (0: none may go), as the rules core counts
// them: onto a card, the run from the card one rank below it, if its colour differs and the room
// suffices; onto an empty column, the whole run, or as much of it as there is room for.
inline int32_t runCount(const PackedTable& table, const PackedLayout& layout, int32_t from, int32_t to)
{
    if (table.length[to] == 0) {
        // (empty free cells + 1) x (empty columns other than the target + 1)
        return std::min<int32_t>(layout.run[from], (layout.emptyCells + 1) * layout.emptyColumns);
    }
    uint8_t target = exposedCard(table, layout, to);
    int32_t wanted = kFacts.rank[target] - 1 - kFacts.rank[exposedCard(table, layout, from)];
    if (static_cast<uint32_t>(wanted) >= layout.run[from]) return 0;  // below 0 too
    if (!differentColors(table.cards[layout.start[from + 1] - 1 - wanted], target)) return 0;
    return wanted + 1 <= (layout.emptyCells + 1) * (layout.emptyColumns + 1) ? wanted + 1 : 0;
}

// Carries out a move the rules allow (a home move's place is the suit's pile, whatever its to says);
// nothing is checked.
void applyPacked(PackedTable& table, const rules::PlayerMove& move);
// The same, given where the table's columns begin (a layout's start).
void applyPacked(PackedTable& table, const uint8_t* start, const rules::PlayerMove& move);
// The automatic play to its end; answers how many cards it sent home.
int32_t autoplayPacked(PackedTable& table);
// The same, keeping the table's layout.
int32_t autoplayPacked(PackedTable& table, PackedLayout& layout);
// Whether the automatic play may have something to do after the move, made from a table where it had
// nothing: a card sent home lets others follow, and the card the move uncovers may go.
bool mayAutoplayAfter(const PackedTable& after, const rules::PlayerMove& move);

// The card the move takes from its source (for a run between columns, the deepest one it carries).
uint8_t cardCarried(const PackedTable& table, const PackedLayout& layout, const rules::PlayerMove& move);

// The line these moves make from the table, with the automatic play after each when on, as the rules
// core would make it: each move with the card it carries, a home move to the home cell that takes its
// card, the automatic play's moves in the game's order. The moves are taken as allowed (the line is
// replayed on the rules core before anyone sees it).
Line packedLine(const rules::Table& start, bool autoplay, const std::vector<rules::PlayerMove>& moves,
                PackedTable* end = nullptr);

// The same key as positionKey gives the unpacked table.
PositionKey packedKey(const PackedTable& table);

}  // namespace assist
