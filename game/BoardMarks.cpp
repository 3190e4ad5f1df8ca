// SPDX-License-Identifier: GPL-3.0-or-later
// Where the board shows a move's cards and their destination, and the place that takes the carried
// cards, framed.
#include "game/BoardMarks.h"

#include <algorithm>

#include "game/BoardLayout.h"
#include "gfx/Surface.h"

namespace {

constexpr int32_t kFrame = 2;  // the frames' thickness
constexpr Pixel kFromColour = COLOR_ORANGE;
constexpr Pixel kToColour = 0x07E0;  // green

// The box of what the move lifts. It reads the table as it is before the move, and the layout must
// be built from that same table.
DisplayBox sourceBox(const BoardLayout& layout, const rules::Table& table, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::FreeCellToColumn:
        case rules::MoveKind::FreeCellToHomeCell: return BoardLayout::freeCell(move.from).box();
        case rules::MoveKind::ColumnToColumn:
            // The run is the last move.count cards, so it starts at size minus count: three cards
            // of seven start at depth 4. The count must not exceed the column's size.
            return layout.cardsBox(move.from, table.columns[move.from].size - move.count);
        case rules::MoveKind::ColumnToFreeCell:
        case rules::MoveKind::ColumnToHomeCell: break;
    }
    return layout.placeBox(rules::columnPlace(move.from));
}

// For a column this is the free spot after its last card, not the card lying there. A run gets a
// frame of one card's height, where its first card will land.
DisplayBox destinationBox(const BoardLayout& layout, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::ColumnToFreeCell: return BoardLayout::freeCell(move.to).box();
        case rules::MoveKind::FreeCellToHomeCell:
        case rules::MoveKind::ColumnToHomeCell: return BoardLayout::homeCell(move.to).box();
        case rules::MoveKind::ColumnToColumn:
        case rules::MoveKind::FreeCellToColumn: break;
    }
    return layout.nextCard(move.to).box();
}

// An overlay holding the boxes with their frames, clear inside.
os::DisplayOverlay framesAround(std::initializer_list<DisplayBox> boxes)
{
    os::DisplayOverlay overlay;
    // Start values far outside the display, so that the first box replaces all four. The list must
    // hold at least one box, or the width and height come out negative.
    int32_t left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (const DisplayBox& box : boxes) {
        left = std::min(left, box.x - kFrame);
        top = std::min(top, box.y - kFrame);
        right = std::max(right, box.right() + kFrame);
        bottom = std::max(bottom, box.bottom() + kFrame);
    }
    overlay.x = left;
    overlay.y = top;
    overlay.width = right - left;
    overlay.height = bottom - top;
    // Both arrays are row by row at the overlay's width and share one index, which frame() uses
    // for the pair of them.
    overlay.pixels.assign(static_cast<size_t>(overlay.width) * overlay.height, 0);
    overlay.opaque.assign(overlay.pixels.size(), 0);
    return overlay;
}

// Paints a band kFrame thick around the box and leaves the box itself untouched: a box covering
// columns 20 to 29 gets its side bands in columns 18, 19, 30 and 31. The box must be one given to
// framesAround for this overlay, since the index is not checked against the arrays.
void frame(os::DisplayOverlay& overlay, const DisplayBox& box, Pixel colour)
{
    for (int32_t y = box.y - kFrame; y < box.bottom() + kFrame; ++y) {
        for (int32_t x = box.x - kFrame; x < box.right() + kFrame; ++x) {
            bool inside = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
            if (inside) continue;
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
    const DisplayBox from = sourceBox(layout, table, move);
    const DisplayBox to = destinationBox(layout, move);
    os::DisplayOverlay overlay = framesAround({from, to});
    frame(overlay, from, kFromColour);
    // Painted second, so where the two frames overlap the destination's colour stays.
    frame(overlay, to, kToColour);
    return overlay;
}

os::DisplayOverlay dropTargetMark(const rules::Table& table, rules::Place place)
{
    // Unlike the hint's destination, a column is marked on its exposed card, or on its slot when
    // empty.
    const DisplayBox box = BoardLayout(table).placeBox(place);
    os::DisplayOverlay overlay = framesAround({box});
    frame(overlay, box, kToColour);
    return overlay;
}
