// SPDX-License-Identifier: GPL-3.0-or-later
// The board's layout of a table, and the places under display points.
#include "game/BoardLayout.h"

#include "gfx/Surface.h"

using rules::Place;
using rules::PlaceKind;

namespace {

// The top row reaches as far as the cursor frame around its cells; the columns take the rest below.
constexpr int32_t kTopRowTop = CELL_ROW_Y - CURSOR_FRAME_OFFSET;
// The row just below the cursor frame of the cells. placeAt takes this row and those below for the
// columns, so the two areas meet without a gap.
constexpr int32_t kColumnsTop = CELL_ROW_Y + CARD_HEIGHT + CURSOR_FRAME_OFFSET;
constexpr int32_t kFreeCellsRight = ORNAMENT_X;  // the ornament between the two groups of cells
constexpr int32_t kHomeCellsLeft = HOME_CELL_X;

int32_t clampTo(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

}  // namespace

// The layout is a snapshot: it copies the column sizes and works out each spacing once, and keeps
// no reference to the table. After cards move, build a new one, or the sizes and spacings describe
// the old board.
BoardLayout::BoardLayout(const rules::Table& table)
{
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        const int32_t n = table.columns[static_cast<size_t>(c)].size;
        sizes[static_cast<size_t>(c)] = n;
        spacings[static_cast<size_t>(c)] = columnSpacing(n, c < LEFT_COLUMN_COUNT);
    }
}

CardBox BoardLayout::freeCell(int32_t index) { return CardBox{FREE_CELL_X + SLOT_PITCH * index, CELL_ROW_Y}; }

CardBox BoardLayout::homeCell(int32_t index) { return CardBox{HOME_CELL_X + SLOT_PITCH * index, CELL_ROW_Y}; }

int32_t BoardLayout::columnX(int32_t column) { return COLUMN_X + SLOT_PITCH * column; }

// The depth is not checked against the column's size. nextCard relies on that by asking for the
// depth just past the last card, which it gets at the spacing of the column as it stood before the
// card arrived.
CardBox BoardLayout::columnCard(int32_t column, int32_t depth) const
{
    return CardBox{columnX(column), COLUMN_Y + spacing(column) * depth};
}

CardBox BoardLayout::exposedCard(int32_t column) const
{
    const int32_t n = sizes[static_cast<size_t>(column)];
    // An empty column would give depth -1, so it falls back to depth 0, the column's slot.
    return columnCard(column, n > 0 ? n - 1 : 0);
}

CardBox BoardLayout::nextCard(int32_t column) const { return columnCard(column, sizes[static_cast<size_t>(column)]); }

CardBox BoardLayout::slot(Place place) const
{
    switch (place.kind) {
        case PlaceKind::FreeCell: return freeCell(place.index);
        case PlaceKind::HomeCell: return homeCell(place.index);
        case PlaceKind::Column: return nextCard(place.index);
    }
    return CardBox{};
}

CardBox BoardLayout::showingCard(const rules::Cursor& at) const
{
    if (rules::onColumn(at)) return exposedCard(at.column);
    if (rules::onFreeCell(at)) return freeCell(at.column);
    // The cursor numbers the top row straight through, free cells first. With four free cells,
    // cursor column 5 is home cell 1.
    return homeCell(at.column - rules::kFreeCells);
}

DisplayBox BoardLayout::cardsBox(int32_t column, int32_t depth) const
{
    const int32_t n = sizes[static_cast<size_t>(column)];
    if (n == 0) return columnCard(column, 0).box();
    const CardBox top = columnCard(column, depth);
    // The height runs from the top of the card at the depth to the bottom of the exposed card.
    // With six cards spaced 10 apart and depth 3, that is 20 rows plus CARD_HEIGHT.
    return DisplayBox{top.x, top.y, CARD_WIDTH, exposedCard(column).y + CARD_HEIGHT - top.y};
}

DisplayBox BoardLayout::placeBox(Place place) const
{
    switch (place.kind) {
        case PlaceKind::FreeCell: return freeCell(place.index).box();
        case PlaceKind::HomeCell: return homeCell(place.index).box();
        case PlaceKind::Column: break;
    }
    return exposedCard(place.index).box();
}

int32_t BoardLayout::cardDepthAt(int32_t column, int32_t y) const
{
    // Searched from the exposed card back, because each card covers part of the one before it.
    // With four cards spaced 10 apart, a point 25 below COLUMN_Y misses depth 3 (top at 30) and
    // lands on depth 2 (top at 20). Depth 0 is never tested: it is the answer for whatever
    // remains, an empty column included.
    for (int32_t depth = sizes[static_cast<size_t>(column)] - 1; depth > 0; --depth) {
        if (y >= columnCard(column, depth).y) return depth;
    }
    return 0;
}

// Static, so it knows no column size: a column's strip covers the full reach of its cards whatever
// it holds now, and also serves when the column is about to change.
DisplayBox BoardLayout::placeStrip(Place place)
{
    // The halo of a selected card and the cursor frame reach this far around a card.
    constexpr int32_t kRim = CURSOR_FRAME_OFFSET;
    if (place.kind != PlaceKind::Column) {
        const CardBox cell = place.kind == PlaceKind::FreeCell ? freeCell(place.index) : homeCell(place.index);
        return DisplayBox{cell.x - kRim, cell.y - kRim, CARD_WIDTH + 2 * kRim, CARD_HEIGHT + 2 * kRim};
    }
    const int32_t top = COLUMN_Y - kRim;
    // The bottom row belongs to the strip, hence the + 1. If cards started at row 50 and were cut
    // at row 200 with a rim of 3, the strip would span rows 47 to 203, which is 157 rows.
    return DisplayBox{columnX(place.index) - kRim, top, CARD_WIDTH + 2 * kRim, columnBottom(place.index) + kRim + 1 - top};
}

CardBox BoardLayout::dealtCard(int32_t k, int32_t drop)
{
    // The deal goes row by row: card 19 lies in column 3, row 2. Rows are DEAL_ROW_STEP apart
    // here, not at the spacing that depends on a column's size.
    return CardBox{columnX(k % rules::kColumns), COLUMN_Y + drop + DEAL_ROW_STEP * (k / rules::kColumns)};
}

std::optional<rules::Cursor> BoardLayout::placeAt(Point at)
{
    if (!onDisplay(at.x, at.y) || at.y < kTopRowTop) return std::nullopt;
    if (at.y >= kColumnsTop) {
        // Dividing by the pitch gives the gap right of a card to that card's column. Points left
        // of the first column count as column 0, and the clamp keeps points beyond the last one on
        // the last column.
        const int32_t column = at.x < COLUMN_X ? 0 : clampTo((at.x - COLUMN_X) / SLOT_PITCH, 0, rules::kColumns - 1);
        return rules::Cursor{rules::kColumnRow, column};
    }
    if (at.x < kFreeCellsRight) {
        // The clamp gives the last free cell everything up to the ornament.
        const int32_t cell = at.x < FREE_CELL_X ? 0 : clampTo((at.x - FREE_CELL_X) / SLOT_PITCH, 0, rules::kFreeCells - 1);
        return rules::Cursor{rules::kTopRow, cell};
    }
    if (at.x >= kHomeCellsLeft) {
        const int32_t home = clampTo((at.x - kHomeCellsLeft) / SLOT_PITCH, 0, rules::kHomeCells - 1);
        // Shifted past the free cells to match the cursor's numbering, which showingCard undoes.
        return rules::Cursor{rules::kTopRow, rules::kFreeCells + home};
    }
    return std::nullopt;
}

bool BoardLayout::onBanner(Point at)
{
    return at.x >= BANNER_X && at.x < BANNER_X + BANNER_WIDTH && at.y >= BANNER_Y && at.y < BANNER_Y + BANNER_HEIGHT;
}
