// SPDX-License-Identifier: GPL-3.0-or-later
// The packed table: packing, moves, the automatic play and the key.
#include "assist/PackedTable.h"

#include <cstring>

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

int32_t columnStart(const PackedTable& table, int32_t column)
{
    int32_t start = 0;
    for (int32_t c = 0; c < column; ++c) start += table.length[c];
    return start;
}

int32_t totalInColumns(const PackedTable& table)
{
    int32_t total = 0;
    for (uint8_t length : table.length) total += length;
    return total;
}

uint8_t takeFromColumn(PackedTable& table, int32_t column)
{
    int32_t end = columnStart(table, column) + table.length[column];
    uint8_t card = table.cards[end - 1];
    std::memmove(&table.cards[end - 1], &table.cards[end], totalInColumns(table) - end);
    --table.length[column];
    return card;
}

void putOnColumn(PackedTable& table, int32_t column, uint8_t card)
{
    int32_t end = columnStart(table, column) + table.length[column];
    std::memmove(&table.cards[end + 1], &table.cards[end], totalInColumns(table) - end);
    table.cards[end] = card;
    ++table.length[column];
}

// count cards from the end of one column to the end of another, in their order.
void carryRun(PackedTable& table, int32_t from, int32_t to, int32_t count)
{
    uint8_t run[rules::kDeckSize];
    int32_t end = columnStart(table, from) + table.length[from];
    std::memcpy(run, &table.cards[end - count], count);
    int32_t total = totalInColumns(table);
    std::memmove(&table.cards[end - count], &table.cards[end], total - end);
    table.length[from] = static_cast<uint8_t>(table.length[from] - count);
    int32_t at = columnStart(table, to) + table.length[to];
    std::memmove(&table.cards[at + count], &table.cards[at], total - count - at);
    std::memcpy(&table.cards[at], run, count);
    table.length[to] = static_cast<uint8_t>(table.length[to] + count);
}

void sendHome(PackedTable& table, uint8_t card) { ++table.home[kFacts.suit[card]]; }

}  // namespace

void applyPacked(PackedTable& table, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::ColumnToColumn: carryRun(table, move.from, move.to, move.count); break;
        case rules::MoveKind::ColumnToFreeCell: table.cells[move.to] = takeFromColumn(table, move.from); break;
        case rules::MoveKind::ColumnToHomeCell: sendHome(table, takeFromColumn(table, move.from)); break;
        case rules::MoveKind::FreeCellToColumn:
            putOnColumn(table, move.to, table.cells[move.from]);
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
    for (bool moved = true; moved;) {
        moved = false;
        ColumnStarts starts(table);
        for (int32_t c = 0; c < rules::kColumns && !moved; ++c) {
            if (table.length[c] == 0) continue;
            uint8_t card = table.cards[starts.at[c + 1] - 1];
            if (fitsHome(table, card) && safeHome(table, card)) {
                sendHome(table, takeFromColumn(table, c));
                moved = true;
            }
        }
        for (int32_t f = 0; f < rules::kFreeCells && !moved; ++f) {
            uint8_t card = table.cells[f];
            if (card != rules::NO_CARD && fitsHome(table, card) && safeHome(table, card)) {
                sendHome(table, card);
                table.cells[f] = rules::NO_CARD;
                moved = true;
            }
        }
        sent += moved ? 1 : 0;
    }
    return sent;
}

int32_t runCount(const PackedTable& table, const PackedLayout& layout, int32_t from, int32_t to)
{
    if (table.length[to] == 0) {
        // (empty free cells + 1) x (empty columns other than the target + 1)
        return std::min<int32_t>(layout.run[from], (layout.emptyCells + 1) * layout.emptyColumns);
    }
    uint8_t target = exposedCard(table, layout, to);
    int32_t wanted = kFacts.rank[target] - 1 - kFacts.rank[exposedCard(table, layout, from)];
    if (wanted < 0 || wanted >= layout.run[from]) return 0;
    if (!differentColors(table.cards[layout.start[from + 1] - 1 - wanted], target)) return 0;
    return wanted + 1 <= (layout.emptyCells + 1) * (layout.emptyColumns + 1) ? wanted + 1 : 0;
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
