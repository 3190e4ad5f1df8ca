// SPDX-License-Identifier: GPL-3.0-or-later
// The board's screens: the empty table, the deal, play and the won board, with their keys and the
// pointer on them.
#include "screens/Board.h"

#include <cstdlib>

#include "game/BoardDrawing.h"
#include "game/BoardLayout.h"
#include "game/BoardView.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/TableLayout.h"
#include "screens/Application.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"

namespace {

// A press becomes a drag once the pointer has gone this far.
constexpr int32_t kDragDistance = 3;

int32_t clampTo(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

bool sameCursor(const rules::Cursor& a, const rules::Cursor& b) { return a.row == b.row && a.column == b.column; }

// --- drawing and keys ---

void drawEmptyTable(Application& app, Surface& surface) { drawTable(app.game, surface); }
void drawDealing(Application& app, Surface& surface) { drawDeal(app.game, surface, false); }
void drawPlay(Application& app, Surface& surface) { drawBoard(app.game, surface); }

// A key during the deal shows the whole deal at once.
bool finishDeal(Application& app, int32_t /*key*/)
{
    app.game.screenState = Playing;
    return true;
}

bool playKey(Application& app, int32_t key)
{
    if (!handlePlayKey(app.game, key)) playSound(SOUND_REFUSAL, app.game.soundsOn);
    return true;
}

// Any key after a won game deals the next one.
bool wonKey(Application& app, int32_t /*key*/)
{
    startNewGame(app.game, false);
    return true;
}

// --- the pointer ---

bool selectionAt(const rules::GameState& state, const rules::Cursor& place)
{
    return state.selection.row == place.row && state.selection.column == place.column;
}

// The card drawn by itself as the window shows it over the display: drawn on black and on white,
// the pixels that stay the same are the card's.
os::DisplayOverlay cardPicture(BoardView& view, Card& card)
{
    Surface dark(CARD_WIDTH, CARD_HEIGHT);
    Surface light(CARD_WIDTH, CARD_HEIGHT);
    const size_t count = size_t(CARD_WIDTH) * CARD_HEIGHT;
    for (size_t i = 0; i < count; ++i) {
        dark.pixels[i] = COLOR_BLACK;
        light.pixels[i] = COLOR_WHITE;
    }
    card.draw(dark, view.theme(), 0, 0, 0, 0);
    card.draw(light, view.theme(), 0, 0, 0, 0);
    os::DisplayOverlay picture;
    picture.width = CARD_WIDTH;
    picture.height = CARD_HEIGHT;
    picture.pixels.assign(dark.pixels, dark.pixels + count);
    picture.opaque.resize(count);
    for (size_t i = 0; i < count; ++i) picture.opaque[i] = dark.pixels[i] == light.pixels[i] ? 1 : 0;
    return picture;
}

void startCarrying(Application& app, const rules::Cursor& place, Point at)
{
    const rules::GameState& state = app.game.state;
    const rules::CardCode card = rules::selectedCard(state);
    if (card == rules::NO_CARD) return;
    const CardBox box = BoardLayout(state.table).showingCard(rules::Cursor{state.selection.row, state.selection.column});
    CarriedCard& c = app.screen<BoardScreen>().carried;
    c.active = true;
    c.shown = false;
    c.from = place;
    c.pressedAt = at;
    // Held where it was taken; taken beside the card (higher up its column), it comes under the pointer.
    c.grip = Point(clampTo(at.x - box.x, 0, CARD_WIDTH - 1), clampTo(at.y - box.y, 0, CARD_HEIGHT - 1));
    c.picture = cardPicture(app.game.view, app.game.view.face(card));
}

void actAsKey(Application& app, int32_t key) { dispatchKey(app, key); }

void pressBoard(Application& app, Point at)
{
    dropCarriedCard(app);
    if (BoardLayout::onBanner(at)) {
        actAsKey(app, KEY_SOFT2);
        return;
    }
    // On the deal and the won board a tap is any key.
    if (app.game.screenState != Playing) {
        if (onDisplay(at.x, at.y)) actAsKey(app, KEY_ACTION);
        return;
    }
    const std::optional<rules::Cursor> place = BoardLayout::placeAt(at);
    if (!place) return;
    app.game.state.cursor = *place;
    actAsKey(app, KEY_ACTION);
    if (app.game.screenState == Playing && selectionAt(app.game.state, *place)) startCarrying(app, *place, at);
}

void dragBoard(Application& app, Point at)
{
    CarriedCard& c = app.screen<BoardScreen>().carried;
    if (!c.active) return;
    // A key moved or let go of the card meanwhile: there is nothing left to carry.
    if (app.game.screenState != Playing || !selectionAt(app.game.state, c.from)) {
        dropCarriedCard(app);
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
void releaseBoard(Application& app, Point at)
{
    CarriedCard& c = app.screen<BoardScreen>().carried;
    if (!c.active) return;
    const rules::Cursor from = c.from;
    dropCarriedCard(app);
    const std::optional<rules::Cursor> place = BoardLayout::placeAt(at);
    if (!place || sameCursor(*place, from) || app.game.screenState != Playing || !selectionAt(app.game.state, from)) {
        return;
    }
    app.game.state.cursor = *place;
    actAsKey(app, KEY_ACTION);
}

void doubleClickBoard(Application& app, Point at)
{
    dropCarriedCard(app);
    if (app.game.screenState != Playing || BoardLayout::onBanner(at)) {
        pressBoard(app, at);
        return;
    }
    const std::optional<rules::Cursor> place = BoardLayout::placeAt(at);
    if (!place) return;
    app.game.state.cursor = *place;
    actAsKey(app, KEY_3);
}

bool boardClickable(const Application& app, Point at)
{
    if (BoardLayout::onBanner(at)) return true;
    if (app.game.screenState != Playing) return inPlay(app.game.screenState) && onDisplay(at.x, at.y);
    return BoardLayout::placeAt(at).has_value();
}

const PointerHandlers kBoardPointer = {pressBoard, dragBoard,      releaseBoard,   doubleClickBoard,
                                       noWheel,    boardClickable, dropCarriedCard};

}  // namespace

void dropCarriedCard(Application& app)
{
    CarriedCard& c = app.screen<BoardScreen>().carried;
    if (c.shown) os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
    c.active = false;
    c.shown = false;
}

// The empty table takes no keys, so no taps either.
const Screen kEmptyTableScreen = {EmptyTable, drawEmptyTable, nullptr, nullptr, nullptr, nullptr};
const Screen kDealingScreen = {Dealing, drawDealing, finishDeal, nullptr, &kBoardPointer, nullptr};
const Screen kPlayingScreen = {Playing, drawPlay, playKey, nullptr, &kBoardPointer, nullptr};
const Screen kGameWonScreen = {GameWon, drawPlay, wonKey, nullptr, &kBoardPointer, nullptr};
