// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the carried cards and the place they left, each into a surface of its own.
#include "screens/CarriedRun.h"

#include <algorithm>
#include <vector>

#include "game/BoardDrawing.h"
#include "game/BoardLayout.h"
#include "game/GameController.h"
#include "gfx/Surface.h"
#include "gfx/TableLayout.h"

namespace {

// The game's cards from `depth` on taken off the place, its selection and cursor hidden, while the
// object lives: the board as it will look once they are lifted, for a drawing of it.
class LiftedOff {
public:
    // The initialisers copy the table and both rows before the body changes anything, so the
    // destructor has the untouched values to put back.
    LiftedOff(rules::GameState& state, rules::Place place, int32_t depth)
        : state(state), table(state.table), cursorRow(state.cursor.row), selectionRow(state.selection.row)
    {
        if (place.kind == rules::PlaceKind::Column) {
            rules::Column& column = state.table.columns[static_cast<size_t>(place.index)];
            // Shortening the column hides the cards from `depth` on without erasing them. With 7
            // cards, depth 4 leaves 4, depth 9 still leaves 7 and a negative depth leaves none, so
            // the size can never grow.
            column.size = static_cast<uint8_t>(std::min<int32_t>(column.size, std::max(depth, 0)));
        } else if (place.kind == rules::PlaceKind::FreeCell) {
            state.table.freeCells[static_cast<size_t>(place.index)] = rules::NO_CARD;
        }
        // Only the rows are overwritten, so only the rows need saving beside the table.
        state.cursor.row = -1;
        state.selection.row = rules::kNoSelection;
    }
    ~LiftedOff()
    {
        state.table = table;
        state.cursor.row = cursorRow;
        state.selection.row = selectionRow;
    }
    // A copy would write the saved state back a second time, at the end of its own life.
    LiftedOff(const LiftedOff&) = delete;
    LiftedOff& operator=(const LiftedOff&) = delete;

private:
    rules::GameState& state;
    rules::Table table;
    int32_t cursorRow;
    int32_t selectionRow;
};

void fill(Surface& surface, Pixel colour) { std::fill(surface.pixels, surface.pixels + surface.width * surface.height, colour); }

}  // namespace

// Works from the table as it stands, so the cards must still be in their place when this is
// called. A cell ignores `depth`.
os::DisplayOverlay carriedCardsPicture(GameController& game, rules::Place from, int32_t depth)
{
    const rules::Table& table = game.state.table;
    std::vector<rules::CardCode> cards;
    int32_t spacing = 0;
    if (from.kind == rules::PlaceKind::Column) {
        const rules::Column& column = table.columns[static_cast<size_t>(from.index)];
        for (int32_t j = std::max(depth, 0); j < column.size; ++j) cards.push_back(column.cards[static_cast<size_t>(j)]);
        spacing = BoardLayout(table).spacing(from.index);
    } else if (from.kind == rules::PlaceKind::FreeCell && table.freeCells[static_cast<size_t>(from.index)] != rules::NO_CARD) {
        cards.push_back(table.freeCells[static_cast<size_t>(from.index)]);
    }
    os::DisplayOverlay picture;
    // An empty cell, a depth past the column's end or any other kind of place gives a picture
    // without pixels.
    if (cards.empty()) return picture;
    // Each card but the last shows only `spacing` rows: three cards take 2 * spacing +
    // CARD_HEIGHT.
    const int32_t height = spacing * static_cast<int32_t>(cards.size() - 1) + CARD_HEIGHT;
    // Drawn on black and on white: the pixels that stay the same are the cards'.
    Surface dark(CARD_WIDTH, height);
    Surface light(CARD_WIDTH, height);
    fill(dark, COLOR_BLACK);
    fill(light, COLOR_WHITE);
    for (size_t i = 0; i < cards.size(); ++i) {
        const int32_t y = spacing * static_cast<int32_t>(i);
        Card& card = game.view.face(cards[i]);
        card.draw(dark, game.view.theme(), 0, y, 0, 0);
        card.draw(light, game.view.theme(), 0, y, 0, 0);
    }
    const size_t count = size_t(CARD_WIDTH) * height;
    picture.width = CARD_WIDTH;
    picture.height = height;
    picture.pixels.assign(dark.pixels, dark.pixels + count);
    picture.opaque.resize(count);
    // A pixel no card touched is black on one surface and white on the other, so it becomes 0. A
    // black pixel of a card is black on both and stays opaque, which one background alone could
    // not tell.
    for (size_t i = 0; i < count; ++i) picture.opaque[i] = dark.pixels[i] == light.pixels[i] ? 1 : 0;
    return picture;
}

os::DisplayOverlay placeLeftBehind(GameController& game, rules::Place from, int32_t depth)
{
    Surface board(SCREEN_WIDTH, SCREEN_HEIGHT);
    {
        // The inner block ends this object's life right after the drawing, so the game has its
        // cards, cursor and selection back before the strip is copied.
        LiftedOff lifted(game.state, from, depth);
        drawBoard(game, board);
    }
    const DisplayBox strip = BoardLayout::placeStrip(from);
    // The strip is clipped to the display, since the copy below would otherwise read outside the
    // board's pixels.
    const int32_t left = std::max(strip.x, 0), top = std::max(strip.y, 0);
    const int32_t right = std::min(strip.right(), SCREEN_WIDTH), bottom = std::min(strip.bottom(), SCREEN_HEIGHT);
    os::DisplayOverlay picture;
    picture.x = left;
    picture.y = top;
    picture.width = right - left;
    picture.height = bottom - top;
    for (int32_t y = top; y < bottom; ++y) {
        const Pixel* row = board.pixels + size_t(y) * SCREEN_WIDTH;
        picture.pixels.insert(picture.pixels.end(), row + left, row + right);
    }
    // The strip carries the board's background as well as its cards, so all of it is opaque and
    // covers what the display shows there.
    picture.opaque.assign(picture.pixels.size(), 1);
    return picture;
}
