// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer on the board: a tap on a cell or a column moves the cursor there and presses Action; a
// press on a card lifts it with the cards lying over it, which follow the pointer while the place
// that would take them is marked; let go there, they are moved as the keys move them, and let go
// anywhere else, they glide back and nothing stays selected. A double-click sends a card home as key 3
// does. The banner opens the menu.
#include <cstdlib>
#include <optional>

#include "app/BoardPlaces.h"
#include "app/CarriedRun.h"
#include "app/HintMarks.h"
#include "app/PointerScreens.h"
#include "cards/Card.h"
#include "game/Application.h"
#include "game/BoardTable.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "gfx/Surface.h"
#include "gfx/TableLayout.h"
#include "platform/os/clock.h"
#include "platform/os/pointer.h"
#include "sound/SoundEffects.h"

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
// How long refused cards take to glide back to their place.
constexpr os::DWORD kGlideBackMs = 180;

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

// The table's place under the cursor's place.
rules::Place tablePlace(const Place& place)
{
    if (place.row == COLUMN_ROW) return rules::columnPlace(place.column);
    if (place.column < FREE_CELL_COUNT) return rules::freeCellPlace(place.column);
    return rules::homeCellPlace(place.column - FREE_CELL_COUNT);
}

// The card of a column under a display row: the deepest whose top is above it (the first above them all).
int32_t cardDepthAt(const rules::Table& table, int32_t column, int32_t y)
{
    const int32_t n = table.columns[column].size;
    for (int32_t depth = n - 1; depth > 0; --depth) {
        if (y >= columnCardY(column, n, depth)) return depth;
    }
    return 0;
}

// The cards of a column from `depth` to its end lie in one run, each one rank lower than the card it
// covers and of the other colour.
bool runFrom(const rules::Column& column, int32_t depth)
{
    for (int32_t i = depth; i + 1 < column.size; ++i) {
        const rules::CardCode card = column.cards[i], next = column.cards[i + 1];
        if (rules::rankOf(next) + 1 != rules::rankOf(card) || !rules::differentColors(card, next)) return false;
    }
    return true;
}

// Whether the cards from `depth` on may move anywhere at all: one run, no longer than the capacity
// rule lets move onto a column that holds cards (the most it lets move anywhere).
bool mayLift(const rules::Table& table, rules::Place from, int32_t depth)
{
    if (from.kind != rules::PlaceKind::Column) return true;
    const rules::Column& column = table.columns[from.index];
    const int32_t count = column.size - depth;
    const int32_t room = (rules::emptyFreeCellCount(table) + 1) * (rules::emptyColumnCount(table, -1) + 1);
    return count >= 1 && runFrom(column, depth) && count <= room;
}

// The move the action key makes from the lifted place to the place let go over, as the play keys
// take them; none where it makes none (the place itself, a free cell's card over another free cell).
std::optional<rules::PlayerMove> moveOnto(rules::Place from, const Place& onto)
{
    using rules::MoveKind;
    if (!onto.valid) return std::nullopt;
    const rules::Place to = tablePlace(onto);
    auto move = [](MoveKind kind, int32_t a, int32_t b) {
        return rules::PlayerMove{kind, static_cast<int8_t>(a), static_cast<int8_t>(b)};
    };
    if (from.kind == rules::PlaceKind::Column) {
        switch (to.kind) {
            case rules::PlaceKind::FreeCell: return move(MoveKind::ColumnToFreeCell, from.index, to.index);
            case rules::PlaceKind::HomeCell: return move(MoveKind::ColumnToHomeCell, from.index, to.index);
            case rules::PlaceKind::Column:
                if (to.index != from.index) return move(MoveKind::ColumnToColumn, from.index, to.index);
                break;
        }
    } else if (from.kind == rules::PlaceKind::FreeCell) {
        if (to.kind == rules::PlaceKind::HomeCell) return move(MoveKind::FreeCellToHomeCell, from.index, to.index);
        if (to.kind == rules::PlaceKind::Column) return move(MoveKind::FreeCellToColumn, from.index, to.index);
    }
    return std::nullopt;
}

// The cards a press lifted, carried while the button is held.
struct Carried {
    bool active = false;   // a press selected a card: the stroke may carry it
    bool lifted = false;   // the cards may move at all, and follow the pointer
    bool shown = false;    // the pointer has gone far enough for them to follow it
    Place from;
    rules::Place source{rules::PlaceKind::Column, 0};
    int32_t depth = 0;
    int32_t count = 1;
    Place cursorBefore;    // where the cursor was before the press
    rules::Table table;    // the cards when lifted
    DisplayPoint pressedAt{0, 0};
    DisplayPoint grip{0, 0};  // the pointer's place on the cards
    DisplayPoint origin{0, 0};  // where the first carried card lies on the board
    os::DisplayOverlay picture;
    bool marked = false;
};

Carried& carried()
{
    static Carried* state = new Carried();
    return *state;
}

// Cards refused gliding back to their place over the board, which shows them still lifted off.
struct GlideBack {
    bool active = false;
    DisplayPoint from{0, 0};
    DisplayPoint to{0, 0};
    os::DWORD start = 0;
    os::DisplayOverlay picture;
    rules::Table table;
};

GlideBack& glideBack()
{
    static GlideBack* state = new GlideBack();
    return *state;
}

bool selectionAt(const FreecellGame& game, const Place& place)
{
    return game.selectionRow == place.row && game.selectionColumn == place.column;
}

Place cursorOf(const FreecellGame& game) { return Place{true, game.cursorRow, game.cursorColumn}; }

void moveCursorTo(FreecellGame& game, const Place& place)
{
    game.cursorRow = place.row;
    game.cursorColumn = place.column;
}

void clearMark()
{
    Carried& c = carried();
    if (c.marked) os::ClearDisplayOverlay(os::OVERLAY_DROP_TARGET);
    c.marked = false;
}

void endGlideBack()
{
    GlideBack& g = glideBack();
    if (!g.active) return;
    g.active = false;
    os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
    os::ClearDisplayOverlay(os::OVERLAY_LIFTED_PLACE);
}

// What the drop of the carried cards over a place does, by the rules core's answer for the move the
// action key would make there.
enum class Drop {
    Cancelled,  // over no place that makes a move: the cards go back, nothing said
    Taken,      // the place takes exactly the cards carried
    Unlike,     // the move would carry other cards than these: refused without a key
    Refused,    // refused by the rules: the key gets the game's own refusal
    NeedsRoom,  // a run longer than the room to move it: the key gets the game's box that says so
};

Drop dropOnto(const Carried& c, const Place& onto)
{
    const std::optional<rules::PlayerMove> move = moveOnto(c.source, onto);
    if (!move) return Drop::Cancelled;
    if (!c.lifted) return Drop::Unlike;
    const rules::MoveCheck check = rules::checkMove(c.table, move->kind, move->from, move->to);
    if (check.verdict == rules::Verdict::NeedsRoom) return Drop::NeedsRoom;
    if (check.verdict != rules::Verdict::Allowed) return Drop::Refused;
    return check.count == c.count ? Drop::Taken : Drop::Unlike;
}

void startCarrying(FreecellGame& game, const Place& place, DisplayPoint at, const Place& cursorBefore)
{
    Carried& c = carried();
    c = Carried{};
    c.active = true;
    c.from = place;
    c.source = tablePlace(place);
    c.cursorBefore = cursorBefore;
    c.table = rules::tableOf(game);
    c.pressedAt = at;
    if (c.source.kind == rules::PlaceKind::Column) {
        const int32_t n = c.table.columns[c.source.index].size;
        c.depth = cardDepthAt(c.table, c.source.index, at.y);
        c.count = n - c.depth;
        c.origin = DisplayPoint{columnX(c.source.index), columnCardY(c.source.index, n, c.depth)};
    } else {
        const DisplayBox cell = cellBox(c.source);
        c.origin = DisplayPoint{cell.x, cell.y};
    }
    c.lifted = mayLift(c.table, c.source, c.depth);
    if (!c.lifted) return;
    c.picture = carriedCardsPicture(game, c.source, c.depth);
    // Held where it was taken; taken beside the cards, they come under the pointer.
    c.grip = DisplayPoint{clampTo(at.x - c.origin.x, 0, c.picture.width - 1), clampTo(at.y - c.origin.y, 0, c.picture.height - 1)};
}

void showCarried(FreecellGame& game, DisplayPoint at)
{
    Carried& c = carried();
    if (!c.shown) os::SetDisplayOverlay(os::OVERLAY_LIFTED_PLACE, placeLeftBehind(game, c.source, c.depth));
    c.shown = true;
    c.picture.x = at.x - c.grip.x;
    c.picture.y = at.y - c.grip.y;
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, c.picture);
    const Place onto = placeAt(at);
    if (dropOnto(c, onto) == Drop::Taken) {
        os::SetDisplayOverlay(os::OVERLAY_DROP_TARGET, dropTargetMark(c.table, tablePlace(onto)));
        c.marked = true;
    } else {
        clearMark();
    }
}

// The stroke taken back: nothing selected, the cursor where it was before the press, and the cards
// that followed the pointer gliding back from where they were let go.
void undoStroke(FreecellGame& game)
{
    Carried c = carried();
    if (controller().screenState == Playing && selectionAt(game, c.from)) {
        moveCursorTo(game, c.from);
        actAsKey(game, KEY_ACTION);  // pressed on the selection, Action clears it
    }
    if (controller().screenState == Playing) moveCursorTo(game, c.cursorBefore);
    clearMark();
    carried().active = false;
    if (!c.shown || !c.lifted) {
        dropCarriedCard();
        return;
    }
    GlideBack& g = glideBack();
    g.active = true;
    g.from = DisplayPoint{c.picture.x, c.picture.y};
    g.to = c.origin;
    g.start = os::GetTickCount();
    g.picture = c.picture;
    g.table = c.table;
    // Shown again where the game's box hid them.
    os::SetDisplayOverlay(os::OVERLAY_LIFTED_PLACE, placeLeftBehind(game, c.source, c.depth));
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, g.picture);
    carried().shown = false;
}

bool inPlay(ScreenState state) { return state == Dealing || state == Playing || state == GameWon; }

void pressBoard(FreecellGame& game, DisplayPoint at)
{
    endGlideBack();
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
    const Place before = cursorOf(game);
    moveCursorTo(game, place);
    actAsKey(game, KEY_ACTION);
    if (controller().screenState == Playing && selectionAt(game, place)) startCarrying(game, place, at, before);
}

// A key that moved or let go of the cards, or left the play, leaves nothing to carry.
bool stillCarrying(const FreecellGame& game)
{
    const Carried& c = carried();
    return controller().screenState == Playing && selectionAt(game, c.from) && rules::tableOf(game) == c.table;
}

void dragBoard(FreecellGame& game, DisplayPoint at)
{
    Carried& c = carried();
    if (!c.active) return;
    if (!stillCarrying(game)) {
        dropCarriedCard();
        return;
    }
    if (!c.shown && std::abs(at.x - c.pressedAt.x) < kDragDistance && std::abs(at.y - c.pressedAt.y) < kDragDistance) {
        return;
    }
    if (!c.lifted) {
        c.shown = true;  // gone from the press, though nothing follows
        return;
    }
    showCarried(game, at);
}

// Let go where it was pressed without going away, the press was a tap; anywhere else, a drop.
void releaseBoard(FreecellGame& game, DisplayPoint at)
{
    Carried& c = carried();
    if (!c.active) return;
    if (!stillCarrying(game)) {
        dropCarriedCard();
        return;
    }
    const Place onto = placeAt(at);
    if (!c.shown && (onto == c.from || !onto.valid)) {
        dropCarriedCard();
        return;
    }
    if (c.shown && c.lifted) {
        c.picture.x = at.x - c.grip.x;
        c.picture.y = at.y - c.grip.y;
    }
    switch (dropOnto(c, onto)) {
        case Drop::Taken:
            dropCarriedCard();
            moveCursorTo(game, onto);
            actAsKey(game, KEY_ACTION);
            return;
        case Drop::NeedsRoom:
            // The game's box says why; nothing of the pointer's lies over it.
            clearMark();
            os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
            os::ClearDisplayOverlay(os::OVERLAY_LIFTED_PLACE);
            [[fallthrough]];
        case Drop::Refused:
            // The game's own answer, as the keys get it.
            moveCursorTo(game, onto);
            actAsKey(game, KEY_ACTION);
            break;
        case Drop::Unlike:
            playSound(SOUND_REFUSAL, controller().soundsOn);
            break;
        case Drop::Cancelled:
            break;
    }
    undoStroke(game);
}

void doubleClickBoard(FreecellGame& game, DisplayPoint at)
{
    endGlideBack();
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
    clearMark();
    // Cards gliding back keep their pictures until they are home.
    if (c.shown && !glideBack().active) {
        os::ClearDisplayOverlay(os::OVERLAY_CARRIED_CARD);
        os::ClearDisplayOverlay(os::OVERLAY_LIFTED_PLACE);
    }
    c.active = false;
    c.shown = false;
}

void glideCarriedCardsBack(FreecellGame& game)
{
    GlideBack& g = glideBack();
    if (!g.active) return;
    const os::DWORD elapsed = os::GetTickCount() - g.start;
    // Something else moved the cards meanwhile: the board shows them where they are now.
    if (elapsed >= kGlideBackMs || controller().screenState != Playing || rules::tableOf(game) != g.table) {
        endGlideBack();
        return;
    }
    const int32_t t = static_cast<int32_t>(elapsed);
    const int32_t span = static_cast<int32_t>(kGlideBackMs);
    g.picture.x = g.from.x + (g.to.x - g.from.x) * t / span;
    g.picture.y = g.from.y + (g.to.y - g.from.y) * t / span;
    os::SetDisplayOverlay(os::OVERLAY_CARRIED_CARD, g.picture);
}
