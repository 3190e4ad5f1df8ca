// SPDX-License-Identifier: GPL-3.0-or-later
// The board's screens: the empty table, the deal, play and the won board, with their keys and the
// pointer on them.
#include "screens/Board.h"

#include <cstdlib>
#include <optional>

#include "game/BoardDrawing.h"
#include "game/BoardLayout.h"
#include "game/BoardMarks.h"
#include "game/BoardView.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/TableLayout.h"
#include "screens/Application.h"
#include "screens/CarriedRun.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"

namespace {

// A press becomes a drag once the pointer has gone this far.
constexpr int32_t kDragDistance = 3;
// How long refused cards take to glide back to their place.
constexpr os::DWORD kGlideBackMs = 180;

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

void actAsKey(Application& app, int32_t key) { dispatchKey(app, key); }

CarriedCards& carried(Application& app) { return app.screen<BoardScreen>().carried; }
GlideBack& glideBack(Application& app) { return app.screen<BoardScreen>().glideBack; }

// Whether the cards from `depth` on may move anywhere at all: one run, no longer than the capacity
// rule lets move onto a column that holds cards (the most it lets move anywhere).
bool mayLift(const rules::Table& table, rules::Place from, int32_t depth)
{
    if (from.kind != rules::PlaceKind::Column) return true;
    const rules::Column& column = table.columns[static_cast<size_t>(from.index)];
    const int32_t count = column.size - depth;
    const int32_t room = (rules::emptyFreeCellCount(table) + 1) * (rules::emptyColumnCount(table, -1) + 1);
    return count >= 1 && rules::runFrom(column, depth) && count <= room;
}

void clearMark(Application& app)
{
    CarriedCards& c = carried(app);
    if (c.marked) os::ClearDisplayOverlay(os::OVERLAY_DROP_TARGET);
    c.marked = false;
}

void endGlideBack(Application& app)
{
    GlideBack& g = glideBack(app);
    if (!g.active) return;
    g.active = false;
    os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
    os::ClearDisplayOverlay(os::OVERLAY_LIFTED_PLACE);
}

// What the drop of the carried cards over a place does, by the rules' answer for the move the action
// key would make there.
enum class Drop {
    Cancelled,  // over no place that makes a move: the cards go back, nothing said
    Taken,      // the place takes exactly the cards carried
    Unlike,     // the move would carry other cards than these: refused without a key
    Refused,    // refused by the rules: the key gets the game's own refusal
    NeedsRoom,  // a run longer than the room to move it: the key gets the game's box that says so
};

Drop dropOnto(const CarriedCards& c, const std::optional<rules::Cursor>& onto)
{
    if (!onto) return Drop::Cancelled;
    const std::optional<rules::MoveRequest> move = rules::moveBetween(rules::Selection{c.from.row, c.from.column}, *onto);
    if (!move) return Drop::Cancelled;
    if (!c.lifted) return Drop::Unlike;
    const rules::MoveCheck check = rules::checkMove(c.table, move->kind, move->from, move->to);
    if (check.verdict == rules::Verdict::NeedsRoom) return Drop::NeedsRoom;
    if (check.verdict != rules::Verdict::Allowed) return Drop::Refused;
    return check.count == c.count ? Drop::Taken : Drop::Unlike;
}

void startCarrying(Application& app, const rules::Cursor& place, Point at, const rules::Cursor& cursorBefore)
{
    CarriedCards& c = carried(app);
    c = CarriedCards{};
    c.active = true;
    c.from = place;
    c.source = rules::cursorPlace(place);
    c.cursorBefore = cursorBefore;
    c.table = app.game.state.table;
    c.pressedAt = at;
    const BoardLayout layout(c.table);
    if (c.source.kind == rules::PlaceKind::Column) {
        const int32_t n = c.table.columns[static_cast<size_t>(c.source.index)].size;
        c.depth = layout.cardDepthAt(c.source.index, at.y);
        c.count = n - c.depth;
        c.origin = layout.columnCard(c.source.index, c.depth).topLeft();
    } else {
        c.origin = layout.showingCard(place).topLeft();
    }
    c.lifted = mayLift(c.table, c.source, c.depth);
    if (!c.lifted) return;
    c.picture = carriedCardsPicture(app.game, c.source, c.depth);
    // Held where it was taken; taken beside the cards, they come under the pointer.
    c.grip = Point(clampTo(at.x - c.origin.x, 0, c.picture.width - 1), clampTo(at.y - c.origin.y, 0, c.picture.height - 1));
}

void showCarried(Application& app, Point at)
{
    CarriedCards& c = carried(app);
    if (!c.shown) os::SetDisplayOverlay(os::OVERLAY_LIFTED_PLACE, placeLeftBehind(app.game, c.source, c.depth));
    c.shown = true;
    c.picture.x = at.x - c.grip.x;
    c.picture.y = at.y - c.grip.y;
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, c.picture);
    const std::optional<rules::Cursor> onto = BoardLayout::placeAt(at);
    if (dropOnto(c, onto) == Drop::Taken) {
        os::SetDisplayOverlay(os::OVERLAY_DROP_TARGET, dropTargetMark(c.table, rules::cursorPlace(*onto)));
        c.marked = true;
    } else {
        clearMark(app);
    }
}

// The stroke taken back: nothing selected, the cursor where it was before the press, and the cards
// that followed the pointer gliding back from where they were let go.
void undoStroke(Application& app)
{
    const CarriedCards c = carried(app);
    GameController& game = app.game;
    if (game.screenState == Playing && selectionAt(game.state, c.from)) {
        game.state.cursor = c.from;
        actAsKey(app, KEY_ACTION);  // pressed on the selection, Action clears it
    }
    if (game.screenState == Playing) game.state.cursor = c.cursorBefore;
    clearMark(app);
    carried(app).active = false;
    if (!c.shown || !c.lifted) {
        dropCarriedCard(app);
        return;
    }
    GlideBack& g = glideBack(app);
    g.active = true;
    g.from = Point(c.picture.x, c.picture.y);
    g.to = c.origin;
    g.start = os::GetTickCount();
    g.picture = c.picture;
    g.table = c.table;
    // Shown again where the game's box hid them.
    os::SetDisplayOverlay(os::OVERLAY_LIFTED_PLACE, placeLeftBehind(game, c.source, c.depth));
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, g.picture);
    carried(app).shown = false;
}

void pressBoard(Application& app, Point at)
{
    endGlideBack(app);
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
    const rules::Cursor before = app.game.state.cursor;
    app.game.state.cursor = *place;
    actAsKey(app, KEY_ACTION);
    if (app.game.screenState == Playing && selectionAt(app.game.state, *place)) startCarrying(app, *place, at, before);
}

// A key that moved or let go of the cards, or left the play, leaves nothing to carry.
bool stillCarrying(const Application& app)
{
    const CarriedCards& c = app.screen<BoardScreen>().carried;
    return app.game.screenState == Playing && selectionAt(app.game.state, c.from) && app.game.state.table == c.table;
}

void dragBoard(Application& app, Point at)
{
    CarriedCards& c = carried(app);
    if (!c.active) return;
    if (!stillCarrying(app)) {
        dropCarriedCard(app);
        return;
    }
    if (!c.shown && std::abs(at.x - c.pressedAt.x) < kDragDistance && std::abs(at.y - c.pressedAt.y) < kDragDistance) {
        return;
    }
    if (!c.lifted) {
        c.shown = true;  // gone from the press, though nothing follows
        return;
    }
    showCarried(app, at);
}

// Let go where it was pressed without going away, the press was a tap; anywhere else, a drop.
void releaseBoard(Application& app, Point at)
{
    CarriedCards& c = carried(app);
    if (!c.active) return;
    if (!stillCarrying(app)) {
        dropCarriedCard(app);
        return;
    }
    const std::optional<rules::Cursor> onto = BoardLayout::placeAt(at);
    if (!c.shown && (!onto || sameCursor(*onto, c.from))) {
        dropCarriedCard(app);
        return;
    }
    if (c.shown && c.lifted) {
        c.picture.x = at.x - c.grip.x;
        c.picture.y = at.y - c.grip.y;
    }
    switch (dropOnto(c, onto)) {
        case Drop::Taken:
            dropCarriedCard(app);
            app.game.state.cursor = *onto;
            actAsKey(app, KEY_ACTION);
            return;
        case Drop::NeedsRoom:
            // The game's box says why; nothing of the pointer's lies over it.
            clearMark(app);
            os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
            os::ClearDisplayOverlay(os::OVERLAY_LIFTED_PLACE);
            [[fallthrough]];
        case Drop::Refused:
            // The game's own answer, as the keys get it.
            app.game.state.cursor = *onto;
            actAsKey(app, KEY_ACTION);
            break;
        case Drop::Unlike:
            playSound(SOUND_REFUSAL, app.game.soundsOn);
            break;
        case Drop::Cancelled:
            break;
    }
    undoStroke(app);
}

void doubleClickBoard(Application& app, Point at)
{
    endGlideBack(app);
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
    CarriedCards& c = carried(app);
    clearMark(app);
    // Cards gliding back keep their pictures until they are home.
    if (c.shown && !glideBack(app).active) {
        os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
        os::ClearDisplayOverlay(os::OVERLAY_LIFTED_PLACE);
    }
    c.active = false;
    c.shown = false;
}

void glideCarriedCardsBack(Application& app)
{
    GlideBack& g = glideBack(app);
    if (!g.active) return;
    const os::DWORD elapsed = os::GetTickCount() - g.start;
    // Something else moved the cards meanwhile: the board shows them where they are now.
    if (elapsed >= kGlideBackMs || app.game.screenState != Playing || app.game.state.table != g.table) {
        endGlideBack(app);
        return;
    }
    const int32_t t = static_cast<int32_t>(elapsed);
    const int32_t span = static_cast<int32_t>(kGlideBackMs);
    g.picture.x = g.from.x + (g.to.x - g.from.x) * t / span;
    g.picture.y = g.from.y + (g.to.y - g.from.y) * t / span;
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, g.picture);
}

const Screen kEmptyTableScreen = {EmptyTable, drawEmptyTable, nullptr, nullptr, nullptr, nullptr};
const Screen kDealingScreen = {Dealing, drawDealing, finishDeal, nullptr, &kBoardPointer, nullptr};
const Screen kPlayingScreen = {Playing, drawPlay, playKey, nullptr, &kBoardPointer, nullptr};
const Screen kGameWonScreen = {GameWon, drawPlay, wonKey, nullptr, &kBoardPointer, nullptr};
