// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer on the board: a tap on a cell or a column moves the cursor there and presses Action; a
// press on a card and its release over another place are a tap on each, the selected card following
// the pointer meanwhile; a double-click sends a card home as key 3 does. The banner opens the menu.
#include <cstdlib>

#include "game/Application.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "app/PointerScreens.h"
#include "cards/Card.h"
#include "game/FreecellGame.h"
#include "gfx/Surface.h"
#include "gfx/TableLayout.h"
#include "platform/os/pointer.h"

namespace {

constexpr int32_t TOP_ROW = 0;
constexpr int32_t COLUMN_ROW = 1;

// The top row reaches as far as the cursor frame around its cells; the columns take the rest below.
constexpr int32_t kTopRowTop = CELL_ROW_Y - CURSOR_FRAME_OFFSET;
constexpr int32_t kColumnsTop = CELL_ROW_Y + CARD_HEIGHT + CURSOR_FRAME_OFFSET;
constexpr int32_t kFreeCellsRight = ORNAMENT_X;      // the ornament between the two groups of cells
constexpr int32_t kHomeCellsLeft = HOME_CELL_X;
// A press becomes a drag once the pointer has gone this far.
constexpr int32_t kDragDistance = 3;

struct Place {
    bool valid = false;
    int32_t row = 0;
    int32_t column = 0;  // the cursor's column: free cells 0 to 3, home cells 4 to 7 in the top row
};

bool operator==(const Place& a, const Place& b) { return a.valid == b.valid && a.row == b.row && a.column == b.column; }

int32_t clampTo(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

bool onBanner(DisplayPoint at)
{
    return at.x >= BANNER_X && at.x < BANNER_X + BANNER_WIDTH && at.y >= BANNER_Y && at.y < BANNER_Y + BANNER_HEIGHT;
}

bool onDisplay(DisplayPoint at) { return at.x >= 0 && at.x < SCREEN_WIDTH && at.y >= 0 && at.y < SCREEN_HEIGHT; }

// Every point of a slot's pitch belongs to that slot, so that the gaps between cards count too.
Place placeAt(DisplayPoint at)
{
    Place place;
    if (!onDisplay(at) || at.y < kTopRowTop) return place;
    if (at.y >= kColumnsTop) {
        place = Place{true, COLUMN_ROW, clampTo((at.x - COLUMN_X) / SLOT_PITCH, 0, COLUMN_COUNT - 1)};
        if (at.x < COLUMN_X) place.column = 0;
    } else if (at.x < kFreeCellsRight) {
        place = Place{true, TOP_ROW, at.x < FREE_CELL_X ? 0 : clampTo((at.x - FREE_CELL_X) / SLOT_PITCH, 0, FREE_CELL_COUNT - 1)};
    } else if (at.x >= kHomeCellsLeft) {
        place = Place{true, TOP_ROW, FREE_CELL_COUNT + clampTo((at.x - kHomeCellsLeft) / SLOT_PITCH, 0, HOME_CELL_COUNT - 1)};
    }
    return place;
}

// Where the selected card lies on the display, and the card.
struct SelectedCard {
    Card* card = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

SelectedCard selectedCard(FreecellGame& game)
{
    const int32_t column = game.selectionColumn;
    if (game.selectionRow == TOP_ROW && column >= 0 && column < FREE_CELL_COUNT && game.freeCells[column] != nullptr) {
        return SelectedCard{game.freeCells[column], FREE_CELL_X + SLOT_PITCH * column, CELL_ROW_Y};
    }
    if (game.selectionRow == COLUMN_ROW && column >= 0 && column < COLUMN_COUNT && game.columns[column].iSize > 0) {
        const int32_t n = game.columns[column].iSize;
        const int32_t spacing = columnSpacing(n, column < LEFT_COLUMN_COUNT);
        return SelectedCard{game.columns[column][n - 1], COLUMN_X + SLOT_PITCH * column, COLUMN_Y + spacing * (n - 1)};
    }
    return SelectedCard{};
}

// The card drawn by itself as the window shows it over the display: drawn on black and on white,
// the pixels that stay the same are the card's.
os::DisplayOverlay cardPicture(FreecellGame& game, Card& card)
{
    Surface dark(CARD_WIDTH, CARD_HEIGHT);
    Surface light(CARD_WIDTH, CARD_HEIGHT);
    const size_t count = size_t(CARD_WIDTH) * CARD_HEIGHT;
    for (size_t i = 0; i < count; ++i) {
        dark.pixels[i] = COLOR_BLACK;
        light.pixels[i] = COLOR_WHITE;
    }
    card.draw(dark, game.theme(), 0, 0, 0, 0);
    card.draw(light, game.theme(), 0, 0, 0, 0);
    os::DisplayOverlay picture;
    picture.width = CARD_WIDTH;
    picture.height = CARD_HEIGHT;
    picture.pixels.assign(dark.pixels, dark.pixels + count);
    picture.opaque.resize(count);
    for (size_t i = 0; i < count; ++i) picture.opaque[i] = dark.pixels[i] == light.pixels[i] ? 1 : 0;
    return picture;
}

// The card a press selected, carried while the button is held.
struct Carried {
    bool active = false;
    bool shown = false;
    Place from;
    DisplayPoint pressedAt{0, 0};
    DisplayPoint grip{0, 0};  // the pointer's place on the card
    os::DisplayOverlay picture;
};

Carried& carried()
{
    static Carried* state = new Carried();
    return *state;
}

bool selectionAt(const FreecellGame& game, const Place& place)
{
    return game.selectionRow == place.row && game.selectionColumn == place.column;
}

void moveCursorTo(FreecellGame& game, const Place& place)
{
    game.cursorRow = place.row;
    game.cursorColumn = place.column;
}

void startCarrying(FreecellGame& game, const Place& place, DisplayPoint at)
{
    SelectedCard selected = selectedCard(game);
    if (selected.card == nullptr) return;
    Carried& c = carried();
    c.active = true;
    c.shown = false;
    c.from = place;
    c.pressedAt = at;
    // Held where it was taken; taken beside the card (higher up its column), it comes under the pointer.
    c.grip = DisplayPoint{clampTo(at.x - selected.x, 0, CARD_WIDTH - 1), clampTo(at.y - selected.y, 0, CARD_HEIGHT - 1)};
    c.picture = cardPicture(game, *selected.card);
}

bool inPlay(ScreenState state) { return state == Dealing || state == Playing || state == GameWon; }

void pressBoard(FreecellGame& game, DisplayPoint at)
{
    dropCarriedCard();
    if (onBanner(at)) {
        actAsKey(game, KEY_SOFT2);
        return;
    }
    // On the deal and the won board a tap is any key.
    if (controller().screenState != Playing) {
        if (onDisplay(at)) actAsKey(game, KEY_ACTION);
        return;
    }
    Place place = placeAt(at);
    if (!place.valid) return;
    moveCursorTo(game, place);
    actAsKey(game, KEY_ACTION);
    if (controller().screenState == Playing && selectionAt(game, place)) startCarrying(game, place, at);
}

void dragBoard(FreecellGame& game, DisplayPoint at)
{
    Carried& c = carried();
    if (!c.active) return;
    // A key moved or let go of the card meanwhile: there is nothing left to carry.
    if (controller().screenState != Playing || !selectionAt(game, c.from)) {
        dropCarriedCard();
        return;
    }
    if (!c.shown && std::abs(at.x - c.pressedAt.x) < kDragDistance && std::abs(at.y - c.pressedAt.y) < kDragDistance) {
        return;
    }
    c.shown = true;
    c.picture.x = at.x - c.grip.x;
    c.picture.y = at.y - c.grip.y;
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, c.picture);
}

// Let go over another place, the carried card is tapped there; a refused move leaves it where it was.
void releaseBoard(FreecellGame& game, DisplayPoint at)
{
    Carried& c = carried();
    if (!c.active) return;
    const Place from = c.from;
    dropCarriedCard();
    Place place = placeAt(at);
    if (!place.valid || place == from || controller().screenState != Playing || !selectionAt(game, from)) return;
    moveCursorTo(game, place);
    actAsKey(game, KEY_ACTION);
}

void doubleClickBoard(FreecellGame& game, DisplayPoint at)
{
    dropCarriedCard();
    if (controller().screenState != Playing || onBanner(at)) {
        pressBoard(game, at);
        return;
    }
    Place place = placeAt(at);
    if (!place.valid) return;
    moveCursorTo(game, place);
    actAsKey(game, KEY_3);
}

void noWheel(FreecellGame& /*game*/, DisplayPoint /*at*/, int32_t /*steps*/) {}

bool boardClickable(const FreecellGame& /*game*/, DisplayPoint at)
{
    if (onBanner(at)) return true;
    if (controller().screenState != Playing) return inPlay(controller().screenState) && onDisplay(at);
    return placeAt(at).valid;
}

}  // namespace

const PointerHandlers kBoardPointer = {pressBoard, dragBoard, releaseBoard, doubleClickBoard, noWheel, boardClickable};

void dropCarriedCard()
{
    Carried& c = carried();
    if (c.shown) os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
    c.active = false;
    c.shown = false;
}
