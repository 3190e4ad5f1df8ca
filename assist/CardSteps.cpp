// SPDX-License-Identifier: GPL-3.0-or-later
// Moves by card and goal: reading them off a line, and making them again on a table.
#include "assist/CardSteps.h"

#include <cstring>

namespace assist {

using rules::MoveKind;
using rules::PlayerMove;

namespace {

// Brace initialisation refuses an implicit narrowing. The values are cell and column numbers and
// card counts of at most 52, so they fit.
int8_t narrow(int32_t value) { return static_cast<int8_t>(value); }

// Where a card lies: its column and place from the top, or its free cell, or neither (home).
struct Spot {
    // -1 stands for absent. A cell and a column are never both set, as spotOf returns once it has
    // found a cell.
    int32_t column = -1;
    int32_t index = -1;
    int32_t cell = -1;
};

Spot spotOf(const PackedTable& table, const PackedLayout& layout, uint8_t card)
{
    Spot spot;
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        if (table.cells[f] == card) spot.cell = f;
    }
    if (spot.cell >= 0) return spot;
    // The columns lie one after another, a byte a card, and start[kColumns] is the end of the last
    // one; bytes past it must not be searched, as they are no part of the table.
    const void* found = std::memchr(table.cards.data(), card, layout.start[rules::kColumns]);
    if (found == nullptr) return spot;
    int32_t at = static_cast<int32_t>(static_cast<const uint8_t*>(found) - table.cards.data());
    spot.column = 0;
    while (layout.start[spot.column + 1] <= at) ++spot.column;
    // With columns starting at 0, 7 and 14, a card at 9 is in column 1 at index 2. An empty column
    // starts where the next one does, so the search steps over it.
    spot.index = at - layout.start[spot.column];
    return spot;
}

}  // namespace

CardStep placeOf(const PackedTable& table, const PackedLayout& layout, uint8_t card)
{
    Spot spot = spotOf(table, layout, card);
    if (spot.cell >= 0) return CardStep{card, Goal::FreeCell, 0};
    if (spot.column < 0) return CardStep{card, Goal::Home, 0};
    // The neighbour nearer the top of the table. A card that opens its column has none, and the 0
    // then reads as an empty column.
    uint8_t below = spot.index > 0 ? table.cards[layout.start[spot.column] + spot.index - 1] : 0;
    return CardStep{card, Goal::Column, below};
}

std::optional<PlayerMove> moveFor(const PackedTable& table, const PackedLayout& layout, const CardStep& step)
{
    Spot spot = spotOf(table, layout, step.card);
    if (spot.cell < 0 && spot.column < 0) return std::nullopt;
    // Stays false for a card in a free cell, so a step from one cell to another is refused below.
    bool exposed = spot.column >= 0 && spot.index + 1 == table.length[spot.column];
    switch (step.goal) {
        case Goal::FreeCell:
            if (!exposed || layout.firstEmptyCell < 0) return std::nullopt;
            return PlayerMove{MoveKind::ColumnToFreeCell, narrow(spot.column), narrow(layout.firstEmptyCell), 1};
        case Goal::Home:
            if (!fitsHome(table, step.card)) return std::nullopt;
            if (spot.cell >= 0) return PlayerMove{MoveKind::FreeCellToHomeCell, narrow(spot.cell), 0, 1};
            if (!exposed) return std::nullopt;
            return PlayerMove{MoveKind::ColumnToHomeCell, narrow(spot.column), 0, 1};
        case Goal::Column: break;
    }
    // With onto 0 the loop is skipped and the first empty column stands, or -1 when there is none.
    int32_t to = step.onto == 0 ? layout.firstEmptyColumn : -1;
    for (int32_t d = 0; d < rules::kColumns && step.onto != 0; ++d) {
        if (table.length[d] > 0 && exposedCard(table, layout, d) == step.onto) to = d;
    }
    // The card sought may be the exposed one of the card's own column, which would be no move.
    if (to < 0 || to == spot.column) return std::nullopt;
    if (spot.cell >= 0) {
        // An empty column takes any card, so the fit is asked only when there is a card to go
        // onto.
        if (step.onto != 0 && !goesOn(step.card, step.onto)) return std::nullopt;
        return PlayerMove{MoveKind::FreeCellToColumn, narrow(spot.cell), narrow(to), 1};
    }
    // The card and all those over it: index 4 in a column of 7 makes 3. If runCount gives another
    // number, the game's move would not carry exactly these, and the step is refused.
    int32_t count = table.length[spot.column] - spot.index;
    if (runCount(table, layout, spot.column, to) != count) return std::nullopt;
    return PlayerMove{MoveKind::ColumnToColumn, narrow(spot.column), narrow(to), narrow(count)};
}

CardStep stepOf(const PackedTable& table, const PackedLayout& layout, const PlayerMove& move, uint8_t card)
{
    CardStep step{card, Goal::Home, 0};
    switch (move.kind) {
        case MoveKind::ColumnToFreeCell: step.goal = Goal::FreeCell; break;
        case MoveKind::ColumnToHomeCell:
        case MoveKind::FreeCellToHomeCell: break;
        case MoveKind::ColumnToColumn:
        case MoveKind::FreeCellToColumn:
            step.goal = Goal::Column;
            // Read before the move is made; afterwards the exposed card would be one of those just
            // moved.
            step.onto = table.length[move.to] > 0 ? exposedCard(table, layout, move.to) : 0;
            break;
    }
    return step;
}

std::vector<CardStep> stepsOf(const rules::Table& start, const Line& line)
{    std::vector<CardStep> steps;
    PackedTable table = packTable(start);
    for (const LineMove& move : line) {
        // The step must be taken before applyPacked changes the table, for the same reason.
        steps.push_back(stepOf(table, PackedLayout(table), move.move, move.card));
        applyPacked(table, move.move);
    }
    return steps;
}

std::optional<Line> lineOfSteps(const rules::Table& start, bool autoplay, const std::vector<CardStep>& steps)
{
    PackedTable table = packTable(start);
    std::vector<PlayerMove> moves;
    for (const CardStep& step : steps) {
        // Automatic play after an earlier step may have sent the card home ahead of its own step.
        // moveFor would find it in no column or cell, and the whole line would be refused.
        if (table.home[kFacts.suit[step.card]] > kFacts.rank[step.card]) continue;
        // Built anew for each step, since the move and the automatic play shift where columns
        // start and which cells are empty.
        PackedLayout layout(table);
        std::optional<PlayerMove> move = moveFor(table, layout, step);
        if (!move) return std::nullopt;
        applyPacked(table, *move);
        if (autoplay) autoplayPacked(table);
        moves.push_back(*move);
    }
    return packedLine(start, autoplay, moves);
}

}  // namespace assist
