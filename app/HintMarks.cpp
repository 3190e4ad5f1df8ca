// SPDX-License-Identifier: GPL-3.0-or-later
// Where the board shows a move's cards and their destination, framed.
#include "app/HintMarks.h"

#include <algorithm>

#include "game/BoardLayout.h"
#include "gfx/Surface.h"
#include "gfx/TableLayout.h"

namespace {

// Works out the rectangle of the cards to move and that of their landing place, then paints a
// coloured ring around each into one overlay just large enough for both. The places come from
// BoardLayout for the given table, and the overlay must have its size before the rings are
// painted.
constexpr int32_t kFrame = 2;  // the frames' thickness
constexpr Pixel kFromColour = COLOR_ORANGE;
constexpr Pixel kToColour = 0x07E0;  // green

// The right and bottom edges lie one past the last pixel: x 10 and width 20 cover 10 to 29.
struct Box {
    int32_t x, y, width, height;
    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
};

Box cardBox(CardBox at) { return {at.x, at.y, CARD_WIDTH, CARD_HEIGHT}; }

// The cards of a column from the one at depth `from` to the exposed one, or where its next card lies.
Box columnBox(const BoardLayout& layout, const rules::Table& table, int32_t column, int32_t from, bool next)
{
    // An empty column has no exposed card to measure to, so it is answered with the place of its
    // next card as well.
    if (next || table.columns[column].empty()) return cardBox(layout.nextCard(column));
    const CardBox top = layout.columnCard(column, from);
    return {top.x, top.y, CARD_WIDTH, layout.exposedCard(column).y + CARD_HEIGHT - top.y};
}

Box sourceBox(const BoardLayout& layout, const rules::Table& table, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::FreeCellToColumn:
        case rules::MoveKind::FreeCellToHomeCell: return cardBox(layout.freeCell(move.from));
        case rules::MoveKind::ColumnToColumn:
            // With 8 cards and a count of 3 the run starts at depth 5 and takes in depths 5 to 7.
            return columnBox(layout, table, move.from, table.columns[move.from].size - move.count, false);
        case rules::MoveKind::ColumnToFreeCell:
        case rules::MoveKind::ColumnToHomeCell: break;
    }
    return columnBox(layout, table, move.from, table.columns[move.from].size - 1, false);
}

Box destinationBox(const BoardLayout& layout, const rules::Table& table, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::ColumnToFreeCell: return cardBox(layout.freeCell(move.to));
        case rules::MoveKind::FreeCellToHomeCell:
        case rules::MoveKind::ColumnToHomeCell: return cardBox(layout.homeCell(move.to));
        case rules::MoveKind::ColumnToColumn:
        case rules::MoveKind::FreeCellToColumn: break;
    }
    return columnBox(layout, table, move.to, 0, true);
}

// The ring lies wholly outside the box, leaving the cards uncovered. Nothing is clipped here, so
// the overlay must already reach kFrame beyond the box on each side.
void frame(os::DisplayOverlay& overlay, const Box& box, Pixel colour)
{
    for (int32_t y = box.y - kFrame; y < box.bottom() + kFrame; ++y) {
        for (int32_t x = box.x - kFrame; x < box.right() + kFrame; ++x) {
            bool inside = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
            if (inside) continue;
            // Pixels are stored row by row from the overlay's own corner, so the display
            // coordinates are shifted by it first.
            size_t at = static_cast<size_t>(y - overlay.y) * overlay.width + (x - overlay.x);
            overlay.pixels[at] = colour;
            overlay.opaque[at] = 1;
        }
    }
}

}  // namespace

os::DisplayOverlay hintMarks(const rules::Table& table, const rules::PlayerMove& move)
{
    const BoardLayout layout(table);
    Box from = sourceBox(layout, table, move);
    Box to = destinationBox(layout, table, move);
    os::DisplayOverlay overlay;
    overlay.x = std::min(from.x, to.x) - kFrame;
    overlay.y = std::min(from.y, to.y) - kFrame;
    // For boxes from x 10 to 30 and from 50 to 70, overlay.x is 8 and the width 70 + 2 - 8 = 64.
    overlay.width = std::max(from.right(), to.right()) + kFrame - overlay.x;
    overlay.height = std::max(from.bottom(), to.bottom()) + kFrame - overlay.y;
    overlay.pixels.assign(static_cast<size_t>(overlay.width) * overlay.height, 0);
    overlay.opaque.assign(overlay.pixels.size(), 0);
    frame(overlay, from, kFromColour);
    // Painted second, so the destination's colour wins where the two rings overlap.
    frame(overlay, to, kToColour);
    return overlay;
}
