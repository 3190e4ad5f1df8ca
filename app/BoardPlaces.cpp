// SPDX-License-Identifier: GPL-3.0-or-later
// The board's places on the display, as the table view lays them out.
#include "app/BoardPlaces.h"

#include "gfx/TableLayout.h"

namespace {

// The halo of a selected card and the cursor frame reach this far around a card.
constexpr int32_t kRim = CURSOR_FRAME_OFFSET;

}  // namespace

int32_t columnX(int32_t column) { return COLUMN_X + SLOT_PITCH * column; }

int32_t columnCardY(int32_t column, int32_t count, int32_t depth)
{
    // The spacing depends on how many cards the column holds, so every card's y can shift when the
    // count changes; pass the count the board is drawn with. The depth is only multiplied, so it
    // may equal the count, which nextCardBox relies on.
    return COLUMN_Y + columnSpacing(count, column < LEFT_COLUMN_COUNT) * depth;
}

DisplayBox cellBox(rules::Place cell)
{
    const int32_t left = cell.kind == rules::PlaceKind::HomeCell ? HOME_CELL_X : FREE_CELL_X;
    return {left + SLOT_PITCH * cell.index, CELL_ROW_Y, CARD_WIDTH, CARD_HEIGHT};
}

DisplayBox columnCardsBox(const rules::Table& table, int32_t column, int32_t depth)
{
    const int32_t n = table.columns[column].size;
    if (n == 0) return {columnX(column), COLUMN_Y, CARD_WIDTH, CARD_HEIGHT};
    const int32_t top = columnCardY(column, n, depth);
    // From the top of the card at depth to the bottom of the last one: with 5 cards and depth 2
    // the height is two spacings plus CARD_HEIGHT.
    return {columnX(column), top, CARD_WIDTH, columnCardY(column, n, n - 1) + CARD_HEIGHT - top};
}

DisplayBox nextCardBox(const rules::Table& table, int32_t column)
{
    const int32_t n = table.columns[column].size;
    // Still spaced as for n cards; the column may close up once the card has landed.
    return {columnX(column), columnCardY(column, n, n), CARD_WIDTH, CARD_HEIGHT};
}

DisplayBox placeBox(const rules::Table& table, rules::Place place)
{
    if (place.kind != rules::PlaceKind::Column) return cellBox(place);
    const int32_t n = table.columns[place.index].size;
    return columnCardsBox(table, place.index, n > 0 ? n - 1 : 0);
}

DisplayBox placeStrip(rules::Place place)
{
    if (place.kind != rules::PlaceKind::Column) {
        const DisplayBox cell = cellBox(place);
        return {cell.x - kRim, cell.y - kRim, cell.width + 2 * kRim, cell.height + 2 * kRim};
    }
    const int32_t x = columnX(place.index);
    // The + 1 makes bottom() lie one past columnBottom plus the rim. The box may reach off the
    // display, so placeLeftBehind clips it.
    return {x - kRim, COLUMN_Y - kRim, CARD_WIDTH + 2 * kRim, columnBottom(place.index) + kRim + 1 - (COLUMN_Y - kRim)};
}
