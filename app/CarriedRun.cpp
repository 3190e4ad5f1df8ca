// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the carried cards and the place they left, each into a surface of its own.
#include "app/CarriedRun.h"

#include <algorithm>

#include "app/BoardPlaces.h"
#include "cards/Card.h"
#include "game/FreecellGame.h"
#include "gfx/Surface.h"
#include "gfx/TableLayout.h"

namespace {

// The board's cards from `depth` on taken off the place, its selection and cursor hidden, while the
// object lives: the board as it will look once they are lifted, for a drawing of it.
class LiftedOff {
public:
    // The rows are copied in the initializer list, before the body overwrites them. A home cell's
    // cards are left alone, as neither branch takes that kind.
    LiftedOff(FreecellGame& game, rules::Place place, int32_t depth)
        : game(game), place(place), cursorRow(game.cursorRow), selectionRow(game.selectionRow)
    {
        if (place.kind == rules::PlaceKind::Column) {
            GVector<Card*>& column = game.columns[place.index];
            keptSize = column.iSize;
            // Only the size is lowered and the card pointers stay in the storage, so the
            // destructor needs nothing but the old size. With 7 cards and depth 5, five stay; a
            // negative depth lifts all, one past the end lifts none.
            column.iSize = std::min(column.iSize, std::max(depth, 0));
        } else if (place.kind == rules::PlaceKind::FreeCell) {
            keptCard = game.freeCells[place.index];
            game.freeCells[place.index] = nullptr;
        }
        game.cursorRow = -1;
        game.selectionRow = -1;
    }
    // Undoes the constructor on the same place, so the column or cell must not be changed in
    // between: the kept size or card would then no longer match it.
    ~LiftedOff()
    {
        if (place.kind == rules::PlaceKind::Column) game.columns[place.index].iSize = keptSize;
        if (place.kind == rules::PlaceKind::FreeCell) game.freeCells[place.index] = keptCard;
        game.cursorRow = cursorRow;
        game.selectionRow = selectionRow;
    }
    // A copy would restore the board a second time, over whatever had changed since.
    LiftedOff(const LiftedOff&) = delete;
    LiftedOff& operator=(const LiftedOff&) = delete;

private:
    FreecellGame& game;
    rules::Place place;
    int32_t cursorRow;
    int32_t selectionRow;
    int32_t keptSize = 0;
    Card* keptCard = nullptr;
};

void fill(Surface& surface, Pixel colour) { std::fill(surface.pixels, surface.pixels + surface.width * surface.height, colour); }

}  // namespace

os::DisplayOverlay carriedCardsPicture(FreecellGame& game, rules::Place from, int32_t depth)
{
    std::vector<Card*> cards;
    int32_t spacing = 0;
    if (from.kind == rules::PlaceKind::Column) {
        const GVector<Card*>& column = game.columns[from.index];
        for (int32_t j = std::max(depth, 0); j < column.iSize; ++j) cards.push_back(column[j]);
        // Measured with the whole column's count, so that the carried cards keep the distance they
        // had on the board, not the one a shorter column would get.
        spacing = columnCardY(from.index, column.iSize, 1) - columnCardY(from.index, column.iSize, 0);
    } else if (from.kind == rules::PlaceKind::FreeCell && game.freeCells[from.index] != nullptr) {
        cards.push_back(game.freeCells[from.index]);
    }
    os::DisplayOverlay picture;
    // A home cell, an empty free cell or a depth past the column's end gives a picture of no size.
    if (cards.empty()) return picture;
    const int32_t height = spacing * static_cast<int32_t>(cards.size() - 1) + CARD_HEIGHT;
    // Drawn on black and on white: the pixels that stay the same are the cards'.
    Surface dark(CARD_WIDTH, height);
    Surface light(CARD_WIDTH, height);
    fill(dark, COLOR_BLACK);
    fill(light, COLOR_WHITE);
    // First to last, so that each card overlaps the one before it, as in the column.
    for (size_t i = 0; i < cards.size(); ++i) {
        const int32_t y = spacing * static_cast<int32_t>(i);
        cards[i]->draw(dark, game.theme(), 0, y, 0, 0);
        cards[i]->draw(light, game.theme(), 0, y, 0, 0);
    }
    const size_t count = size_t(CARD_WIDTH) * height;
    picture.width = CARD_WIDTH;
    picture.height = height;
    picture.pixels.assign(dark.pixels, dark.pixels + count);
    picture.opaque.resize(count);
    // Where no card drew, the pixel is still black on one surface and white on the other, so they
    // differ and it is marked 0, see-through.
    for (size_t i = 0; i < count; ++i) picture.opaque[i] = dark.pixels[i] == light.pixels[i] ? 1 : 0;
    return picture;
}

os::DisplayOverlay placeLeftBehind(FreecellGame& game, rules::Place from, int32_t depth)
{
    Surface board(SCREEN_WIDTH, SCREEN_HEIGHT);
    {
        // The inner block ends the lift as soon as the board is drawn, so the game has its cards,
        // cursor and selection back before the picture is cut out.
        LiftedOff lifted(game, from, depth);
        game.drawBoard(board);
    }
    DisplayBox strip = placeStrip(from);
    // Clipped to the display, since the rim may pass its edge and the rows below are copied
    // straight from the board's pixels. A strip at x -3 that is 20 wide becomes left 0, right 17.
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
    // This is a piece of the finished board, background included, so no pixel is see-through.
    picture.opaque.assign(picture.pixels.size(), 1);
    return picture;
}
