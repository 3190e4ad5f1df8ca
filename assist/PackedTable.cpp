// SPDX-License-Identifier: GPL-3.0-or-later
// The packed table: packing, moves, the automatic play and the key.
#include "assist/PackedTable.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "assist/PositionHash.h"

namespace assist {

PackedTable packTable(const rules::Table& table)
{
    PackedTable packed;
    size_t at = 0;
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        const rules::Column& column = table.columns[c];
        for (int32_t i = 0; i < column.size && at < packed.cards.size(); ++i) packed.cards[at++] = column.cards[i];
        packed.length[c] = column.size;
    }
    packed.cells = table.freeCells;
    for (rules::CardCode top : table.homeCells) {
        if (top != rules::NO_CARD) packed.home[rules::suitOf(top)] = static_cast<uint8_t>(rules::pileSize(top));
    }
    return packed;
}

namespace {

// Where each column's cards begin in cards, and one past the last column's.
struct ColumnStarts {
    std::array<uint8_t, rules::kColumns + 1> at{};
    explicit ColumnStarts(const PackedTable& table)
    {
        for (int32_t c = 0; c < rules::kColumns; ++c) at[c + 1] = static_cast<uint8_t>(at[c] + table.length[c]);
    }
};

uint8_t takeFromColumn(PackedTable& table, const uint8_t* start, int32_t column)
{
    int32_t end = start[column + 1];
    uint8_t card = table.cards[end - 1];
    std::memmove(&table.cards[end - 1], &table.cards[end], start[rules::kColumns] - end);
    table.cards[start[rules::kColumns] - 1] = 0;  // past the columns' cards nothing, so equal tables compare equal
    --table.length[column];
    return card;
}

void putOnColumn(PackedTable& table, const uint8_t* start, int32_t column, uint8_t card)
{
    int32_t end = start[column + 1];
    std::memmove(&table.cards[end + 1], &table.cards[end], start[rules::kColumns] - end);
    table.cards[end] = card;
    ++table.length[column];
}

// count cards from the end of one column to the end of another, in their order.
void carryRun(PackedTable& table, const uint8_t* start, int32_t from, int32_t to, int32_t count)
{
    uint8_t run[rules::kDeckSize];
    uint8_t* cards = table.cards.data();
    const int32_t end = start[from + 1];
    const int32_t target = start[to + 1];
    std::memcpy(run, &cards[end - count], count);
    // Only the cards between the run and the target's end move, by the run's length.
    if (to > from) {
        std::memmove(&cards[end - count], &cards[end], target - end);
        std::memcpy(&cards[target - count], run, count);
    } else {
        std::memmove(&cards[target + count], &cards[target], end - count - target);
        std::memcpy(&cards[target], run, count);
    }
    table.length[from] = static_cast<uint8_t>(table.length[from] - count);
    table.length[to] = static_cast<uint8_t>(table.length[to] + count);
}

void sendHome(PackedTable& table, uint8_t card) { ++table.home[kFacts.suit[card]]; }

// The first free cell whose card is among the safe ones sends it home; its number, or -1 when none
// holds such a card. The cells are told as bits, without a branch each.
int32_t sendFirstSafeCellHome(PackedTable& table, uint64_t safe)
{
    uint32_t cells = 0;
    for (int32_t f = 0; f < rules::kFreeCells; ++f) cells |= static_cast<uint32_t>(inCards(safe, table.cells[f])) << f;
    if (cells == 0) return -1;
    const int32_t cell = __builtin_ctz(cells);
    sendHome(table, table.cells[cell]);
    table.cells[cell] = rules::NO_CARD;
    return cell;
}

}  // namespace

void applyPacked(PackedTable& table, const rules::PlayerMove& move) { applyPacked(table, ColumnStarts(table).at.data(), move); }

void applyPacked(PackedTable& table, const uint8_t* start, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::ColumnToColumn: carryRun(table, start, move.from, move.to, move.count); break;
        case rules::MoveKind::ColumnToFreeCell: table.cells[move.to] = takeFromColumn(table, start, move.from); break;
        case rules::MoveKind::ColumnToHomeCell: sendHome(table, takeFromColumn(table, start, move.from)); break;
        case rules::MoveKind::FreeCellToColumn:
            putOnColumn(table, start, move.to, table.cells[move.from]);
            table.cells[move.from] = rules::NO_CARD;
            break;
        case rules::MoveKind::FreeCellToHomeCell:
            sendHome(table, table.cells[move.from]);
            table.cells[move.from] = rules::NO_CARD;
            break;
    }
}

int32_t autoplayPacked(PackedTable& table)
{
    int32_t sent = 0;
    ColumnStarts starts(table);
    for (;;) {
        const uint64_t safe = safeNextCards(table);
        int32_t column = 0;
        while (column < rules::kColumns && !(table.length[column] > 0 && inCards(safe, table.cards[starts.at[column + 1] - 1]))) {
            ++column;
        }
        if (column < rules::kColumns) {
            sendHome(table, takeFromColumn(table, starts.at.data(), column));
            // The columns after it begin a card earlier.
            for (int32_t d = column + 1; d <= rules::kColumns; ++d) --starts.at[d];
            ++sent;
            continue;
        }
        if (sendFirstSafeCellHome(table, safe) < 0) return sent;
        ++sent;
    }
}

int32_t autoplayPacked(PackedTable& table, PackedLayout& layout)
{
    // As the game plays it: the first safe card of the columns 0 to 7, else of the free cells 0 to 3,
    // and again from the start.
    int32_t sent = 0;
    for (;;) {
        // The places whose card goes, as bits, without a branch each: which do is as the cards come.
        const uint64_t safe = safeNextCards(table);
        uint32_t columns = 0;
        for (int32_t c = 0; c < rules::kColumns; ++c) columns |= static_cast<uint32_t>(inCards(safe, layout.exposed[c])) << c;
        if (columns != 0) {
            const int32_t column = __builtin_ctz(columns);
            sendHome(table, takeFromColumn(table, layout.start.data(), column));
            layout.afterHome(table, column);
            ++sent;
            continue;
        }
        const int32_t cell = sendFirstSafeCellHome(table, safe);
        if (cell < 0) return sent;
        layout.afterCellHome(cell);
        ++sent;
    }
}

bool mayAutoplayAfter(const PackedTable& after, const rules::PlayerMove& move)
{
    if (isHomeMove(move)) return true;
    if (move.kind == rules::MoveKind::FreeCellToColumn || after.length[move.from] == 0) return false;
    int32_t end = 0;
    for (int32_t c = 0; c <= move.from; ++c) end += after.length[c];
    uint8_t card = after.cards[end - 1];
    return fitsHome(after, card) && safeHome(after, card);
}

uint8_t cardCarried(const PackedTable& table, const PackedLayout& layout, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::FreeCellToColumn:
        case rules::MoveKind::FreeCellToHomeCell: return table.cells[move.from];
        case rules::MoveKind::ColumnToColumn:
        case rules::MoveKind::ColumnToFreeCell:
        case rules::MoveKind::ColumnToHomeCell: break;
    }
    return table.cards[layout.start[move.from + 1] - move.count];
}

namespace {

// The next card the automatic play sends home, as the game finds it: the first safe one of the
// columns 0 to 7, then of the free cells 0 to 3.
std::optional<rules::PlayerMove> nextAutoplay(const PackedTable& table, const PackedLayout& layout)
{
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        if (table.length[c] == 0) continue;
        uint8_t card = exposedCard(table, layout, c);
        if (fitsHome(table, card) && safeHome(table, card)) {
            return rules::PlayerMove{rules::MoveKind::ColumnToHomeCell, static_cast<int8_t>(c), 0, 1};
        }
    }
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        uint8_t card = table.cells[f];
        if (card != rules::NO_CARD && fitsHome(table, card) && safeHome(table, card)) {
            return rules::PlayerMove{rules::MoveKind::FreeCellToHomeCell, static_cast<int8_t>(f), 0, 1};
        }
    }
    return std::nullopt;
}

// Which home cell holds each suit, as the game fills them: an ace takes the first empty one.
class HomeCells {
public:
    explicit HomeCells(const rules::Table& table) : tops(table.homeCells) {}

    int8_t take(uint8_t card)
    {
        for (int32_t h = 0; h < rules::kHomeCells; ++h) {
            if (rules::fitsOnHomeCell(card, tops[h])) {
                tops[h] = card;
                return static_cast<int8_t>(h);
            }
        }
        return -1;
    }

private:
    std::array<rules::CardCode, rules::kHomeCells> tops;
};

}  // namespace

Line packedLine(const rules::Table& start, bool autoplay, const std::vector<rules::PlayerMove>& moves, PackedTable* end)
{
    Line line;
    PackedTable table = packTable(start);
    PackedLayout layout(table);
    HomeCells homes(start);
    auto make = [&](rules::PlayerMove move, bool automatic) {
        uint8_t card = cardCarried(table, layout, move);
        line.push_back({move, card, automatic});
        applyPacked(table, layout.start.data(), move);
        layout.afterMove(table, move);
        if (isHomeMove(move)) line.back().move.to = homes.take(card);
    };
    bool atRest = false;  // the start may have cards the automatic play would send home
    line.reserve(moves.size() + rules::kDeckSize);
    for (const rules::PlayerMove& move : moves) {
        make(move, false);
        if (!autoplay || (atRest && !mayAutoplayAfter(table, move))) continue;
        while (std::optional<rules::PlayerMove> next = nextAutoplay(table, layout)) make(*next, true);
        atRest = true;
    }
    if (end != nullptr) *end = table;
    return line;
}

PositionKey packedKey(const PackedTable& table)
{
    PositionHash hash;
    int32_t at = 0;
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        hash.addColumn(columnHash(&table.cards[at], table.length[c]));
        at += table.length[c];
    }
    for (uint8_t card : table.cells) hash.addCell(card);
    hash.setHome(table.home);
    return hash.key();
}

}  // namespace assist
