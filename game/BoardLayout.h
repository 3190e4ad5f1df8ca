// SPDX-License-Identifier: GPL-3.0-or-later
// Where the board shows a table: each cell's slot, each card of a column (the longer the column, the
// closer its cards), where a column's next card would lie, the deal's resting places, and which place
// of the cursor (and which card of a column) a display point falls on. The drawing, the glides, the
// pointer, the drag and the marks over the display all read the board from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gfx/Point.h"
#include "gfx/TableLayout.h"
#include "rules/GameState.h"

// A box on the display.
struct DisplayBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
};

// A card-sized box on the display: its top left corner, CARD_WIDTH x CARD_HEIGHT.
struct CardBox {
    int32_t x = 0;
    int32_t y = 0;
    Point topLeft() const { return Point(x, y); }
    DisplayBox box() const { return DisplayBox{x, y, CARD_WIDTH, CARD_HEIGHT}; }
};

class BoardLayout {
public:
    explicit BoardLayout(const rules::Table& table);

    static CardBox freeCell(int32_t index);
    static CardBox homeCell(int32_t index);
    // The left edge of a column's cards.
    static int32_t columnX(int32_t column);
    // The step between two cards of the column.
    int32_t spacing(int32_t column) const { return spacings[static_cast<size_t>(column)]; }
    // The card at a depth of the column (0 the one at the top of the screen).
    CardBox columnCard(int32_t column, int32_t depth) const;
    // The column's exposed card; the column's slot when it is empty.
    CardBox exposedCard(int32_t column) const;
    // Where the column's next card would lie (after a card was taken off: where it lay).
    CardBox nextCard(int32_t column) const;
    // The bottom row a column's cards are cut at.
    static int32_t columnBottom(int32_t column) { return ::columnBottom(column); }
    // Where a glide starts or ends at the place: a cell, or a column's next card.
    CardBox slot(rules::Place place) const;
    // The card showing at a place of the cursor (row and column): a cell's, or a column's exposed card.
    CardBox showingCard(const rules::Cursor& at) const;
    // A column's cards from the one at `depth` to the exposed one; an empty column's slot.
    DisplayBox cardsBox(int32_t column, int32_t depth) const;
    // What the board shows of a place: a cell's card, or a column's exposed card (its slot when empty).
    DisplayBox placeBox(rules::Place place) const;
    // The card of a column under a display row: the deepest whose top is above it (the first card for
    // the rows above them all).
    int32_t cardDepthAt(int32_t column, int32_t y) const;
    // A place with the halo or the cursor frame the board may draw around it, as far down as a
    // column's cards may reach.
    static DisplayBox placeStrip(rules::Place place);

    // The k-th card of the deal (column k mod 8, depth k div 8) resting on its row of the deal, drop
    // pixels lower while it lands.
    static CardBox dealtCard(int32_t k, int32_t drop);

    // The place of the cursor under a display point: every point of a slot's pitch belongs to that
    // slot, so that the gaps between cards count too; the top row reaches as far as the cursor frame
    // around its cells and the columns take the rest below. Nothing off the display, above the cells or
    // between the two groups of cells.
    static std::optional<rules::Cursor> placeAt(Point at);
    // The banner, which opens the menu.
    static bool onBanner(Point at);

private:
    std::array<int32_t, rules::kColumns> sizes{};
    std::array<int32_t, rules::kColumns> spacings{};
};
