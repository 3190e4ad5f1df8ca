// SPDX-License-Identifier: GPL-3.0-or-later
// The Select Game screen: the game number typed on the number pad, and the won and lost lists
// shown side by side in pages of ten, with their reset.
#include <cstdio>
#include <cstring>

#include "screens/SelectGame.h"

#include "game/KeyCode.h"
#include "game/LostEntry.h"
#include "game/PlayControls.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "lib/quickSort.h"
#include "platform/os/clock.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"

namespace {

constexpr int32_t kPageSize = 10;
// Six digits at most: a number above this takes no further digit.
constexpr int32_t kLargestExtendable = 99999;
constexpr uint32_t kCursorBlinkBit = 256;

constexpr Pixel kEntryFieldFill = 0xDFFF;
constexpr int32_t kEntryTextX = 116;
constexpr int32_t kEntryTextY = 32;

constexpr int32_t kListTop = 71;
constexpr int32_t kListBottom = 177;
constexpr int32_t kTrackLength = kListBottom - kListTop;
constexpr int32_t kEntriesTop = 74;
constexpr int32_t kEntryPitchY = 10;
constexpr int32_t kDigitPitch = 7;
constexpr int32_t kScrollBarWidth = 7;

// Where one of the two lists is drawn.
struct ListColumn {
    int32_t boxLeft;
    int32_t boxRight;
    int32_t labelX;
    int32_t lastDigitX;  // the last digit of an entry is centred here; "(none)" ends here
    const char* one;
    const char* many;    // a format for the count
    const char* none;
    bool won;
};

constexpr ListColumn kWonColumn = {8, 84, 44, 67, "1 win", "%d wins", "0 wins", true};
constexpr ListColumn kLostColumn = {92, 168, 132, 152, "1 loss", "%d losses", "0 losses", false};

bool scrollable(const GVector<int>& list) { return list.iSize > kPageSize; }
int32_t pageCount(const GVector<int>& list) { return (list.iSize - 1) / kPageSize + 1; }

void fill(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color)
{
    VWRectangle(surface, x1, y1, x2, y2, BOX_SOLID, color, color);
}

void refuse(const GameController& game) { playSound(SOUND_REFUSAL, game.soundsOn); }

const GVector<int>& entriesOf(const Application& app, const ListColumn& column)
{
    return column.won ? app.game.records.wonGames : app.game.records.lostGames;
}

int32_t& topOf(Application& app, const ListColumn& column)
{
    return column.won ? app.screen<SelectGameScreen>().wonListTop : app.screen<SelectGameScreen>().lostListTop;
}

int32_t topOf(const Application& app, const ListColumn& column)
{
    return column.won ? app.screen<SelectGameScreen>().wonListTop : app.screen<SelectGameScreen>().lostListTop;
}

void drawEntryField(const GameController& game, Surface& surface)
{
    BitmapFont& font = boldFont();
    VWBevelBox(surface, 108, 29, 169, 45, kEntryFieldFill, COLOR_CARD_FACE, COLOR_DARK_GREY, 2);
    const int32_t number = game.state.gameNumber;
    char text[200];
    if (number == 0) text[0] = '\0';
    else std::snprintf(text, sizeof text, "%d", number);
    const int32_t width = textWidth(font, text);
    drawText(font, surface, kEntryTextX, kEntryTextY, text, ALIGN_LEFT);
    const bool cursorShown = (os::GetTickCount() & kCursorBlinkBit) != 0;
    drawText(font, surface, kEntryTextX + width, kEntryTextY, cursorShown ? "_" : " ", ALIGN_LEFT);
}

void drawCountLabel(const Application& app, Surface& surface, const ListColumn& column)
{
    const GVector<int>& list = entriesOf(app, column);
    const char* label = column.none;
    char text[200];
    if (!app.screen<SelectGameScreen>().clearListsPending) {
        if (list.iSize == 1) {
            label = column.one;
        } else {
            std::snprintf(text, sizeof text, column.many, list.iSize);
            label = text;
        }
    }
    drawText(boldFont(), surface, column.labelX, 60, label, ALIGN_CENTER);
}

// Where a list's scroll bar thumb lies over its trough: the start and end, from the list's top.
struct Thumb {
    int32_t start;
    int32_t end;
};

Thumb thumbOf(const GVector<int>& list, int32_t top)
{
    const int32_t pages = pageCount(list);
    int32_t page = top / kPageSize;
    if (page >= pages) page = pages - 1;
    return Thumb{kTrackLength * page / pages, kTrackLength * (page + 1) / pages};
}

// The trough, the focus rim when the list answers Up and Down, and the thumb over the shown page.
void drawScrollBar(Surface& surface, const ListColumn& column, const GVector<int>& list, int32_t top, bool focused)
{
    if (!scrollable(list)) return;
    const Thumb thumb = thumbOf(list, top);
    const int32_t start = thumb.start;
    const int32_t end = thumb.end;
    const int32_t left = column.boxRight - (kScrollBarWidth - 1);
    fill(surface, left, kListTop, column.boxRight, kListBottom, COLOR_GREY);
    if (focused) fill(surface, left - 2, kListTop - 2 + start, column.boxRight + 2, kListTop + 2 + end, COLOR_YELLOW);
    fill(surface, left, kListTop + start, column.boxRight, kListTop + end, COLOR_DARK_GREY);
}

// Each digit by itself on a 7-pixel pitch, so that the numbers stand right-aligned in columns.
void drawEntry(Surface& surface, const ListColumn& column, int32_t number, int32_t row)
{
    char text[200];
    std::snprintf(text, sizeof text, "%d", number);
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    const int32_t y = kEntriesTop + kEntryPitchY * row;
    for (int32_t j = 0; j < length; ++j) {
        const char digit[2] = {text[j], '\0'};
        const int32_t x = column.lastDigitX + kDigitPitch - kDigitPitch * length + kDigitPitch * j;
        drawText(smallFont(), surface, x, y, digit, ALIGN_CENTER);
    }
}

// The game number an entry of the list holds (the lost list's entries are packed with their ages).
int32_t entryNumber(const ListColumn& column, int32_t entry) { return column.won ? entry : lostGameNumber(entry); }

void drawEntries(const Application& app, Surface& surface, const ListColumn& column)
{
    const GVector<int>& list = entriesOf(app, column);
    const int32_t top = topOf(app, column);
    for (int32_t row = 0; row < kPageSize && top + row < list.iSize; ++row) {
        drawEntry(surface, column, entryNumber(column, list.storage[top + row]), row);
    }
}

void drawLists(const Application& app, Surface& surface)
{
    const GameController& gc = app.game;
    const SelectGameScreen& screen = app.screen<SelectGameScreen>();
    for (const ListColumn* column : {&kWonColumn, &kLostColumn}) {
        VWRectangle(surface, column->boxLeft, kListTop, column->boxRight, kListBottom, BOX_FRAMED, COLOR_DARK_GREY,
                    COLOR_CARD_FACE);
    }
    drawScrollBar(surface, kWonColumn, gc.records.wonGames, screen.wonListTop, screen.wonListFocused != 0);
    drawScrollBar(surface, kLostColumn, gc.records.lostGames, screen.lostListTop, screen.wonListFocused == 0);
    // The entries are black like "(none)", whatever colour an earlier screen left the font in.
    smallFont().inkColor = COLOR_BLACK;
    if (gc.records.wonGames.iSize == 0 || screen.clearListsPending) {
        drawText(smallFont(), surface, kWonColumn.lastDigitX, kEntriesTop, "(none)", ALIGN_RIGHT);
    }
    if (gc.records.lostGames.iSize == 0 || screen.clearListsPending) {
        drawText(smallFont(), surface, kLostColumn.lastDigitX, kEntriesTop, "(none)", ALIGN_RIGHT);
    }
    if (screen.clearListsPending) return;
    drawEntries(app, surface, kWonColumn);
    drawEntries(app, surface, kLostColumn);
}

// Up and Down move the focused list by a page; past either end the top stays and the key is refused.
void scrollFocusedList(Application& app, int32_t step)
{
    const ListColumn& column = app.screen<SelectGameScreen>().wonListFocused != 0 ? kWonColumn : kLostColumn;
    int32_t& top = topOf(app, column);
    const int32_t size = entriesOf(app, column).iSize;
    top += step;
    if (top < 0) {
        top = 0;
        refuse(app.game);
    } else if (top >= size) {
        top -= step;
        refuse(app.game);
    } else {
        playClick(app.game);
    }
}

// A digit is taken while the number has room for it. A negative number (only a damaged store gives
// one) is held to six digits as well, so that it cannot overflow.
void typeDigit(GameController& gc, int32_t digit)
{
    int32_t& number = gc.state.gameNumber;
    if (number > kLargestExtendable || number < -kLargestExtendable) {
        refuse(gc);
        return;
    }
    number = number * 10 + digit;
    playClick(gc);
}

// Done: a pending reset empties the lists; an unchanged number returns to play, a new one is dealt at
// once after a won game and asked about first during a game.
void finishSelection(Application& app)
{
    GameController& gc = app.game;
    if (app.screen<SelectGameScreen>().clearListsPending) {
        gc.records.wonGames.iSize = 0;
        gc.records.lostGames.iSize = 0;
    }
    if (gc.state.gameNumber == gc.savedGameNumber) {
        gc.screenState = gc.previousScreenState;
    } else if (gc.previousScreenState == GameWon) {
        gc.screenState = GameWon;
        startNewGame(gc, true);
    } else {
        gc.screenState = ConfirmNewGame;
    }
}

void drawSelectGame(Application& app, Surface& surface)
{
    drawScreenFrame(surface, "Select Game", "Done", "Cancel");
    boldFont().inkColor = COLOR_BLACK;
    drawText(boldFont(), surface, 7, 32, "Current Game", ALIGN_LEFT);
    drawEntryField(app.game, surface);
    drawCountLabel(app, surface, kWonColumn);
    drawCountLabel(app, surface, kLostColumn);
    drawLists(app, surface);
    smallFont().inkColor = COLOR_BLACK;
    drawResetLine(surface);
}

bool selectGameKey(Application& app, int32_t key)
{
    GameController& gc = app.game;
    SelectGameScreen& screen = app.screen<SelectGameScreen>();
    if (key >= KEY_0 && key <= KEY_9) {
        typeDigit(gc, key - KEY_0);
        return true;
    }
    switch (key) {
        case KEY_SOFT1:
            finishSelection(app);
            break;
        case KEY_SOFT2:
            screen.clearListsPending = 0;
            gc.state.gameNumber = gc.savedGameNumber;
            gc.screenState = Menu;
            break;
        case KEY_BACK:
            gc.state.gameNumber /= 10;
            break;
        case KEY_LEFT:
            if (scrollable(gc.records.wonGames)) screen.wonListFocused = 1;
            break;
        case KEY_RIGHT:
            if (scrollable(gc.records.lostGames)) screen.wonListFocused = 0;
            break;
        case KEY_UP:
            scrollFocusedList(app, -kPageSize);
            return true;
        case KEY_DOWN:
            scrollFocusedList(app, kPageSize);
            return true;
        case KEY_ACTION:
            screen.clearListsPending = 1;
            break;
        default:
            return false;
    }
    playClick(gc);
    return true;
}

// On Select Game, Back takes the last digit off the number.
void backFromSelectGame(Application& app) { selectGameKey(app, KEY_BACK); }

// --- the pointer on the two lists, each with its entries and, when it scrolls, its scroll bar ---

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

const ListColumn* listAt(Point at)
{
    if (!within(at.y, kListTop, kListBottom)) return nullptr;
    for (const ListColumn* column : {&kWonColumn, &kLostColumn}) {
        if (within(at.x, column->boxLeft, column->boxRight)) return column;
    }
    return nullptr;
}

// Left and Right give a list the focus only when it scrolls.
void focusList(Application& app, const ListColumn& column)
{
    if (scrollable(entriesOf(app, column))) app.screen<SelectGameScreen>().wonListFocused = column.won ? 1 : 0;
}

bool onScrollBar(const Application& app, const ListColumn& column, Point at)
{
    return scrollable(entriesOf(app, column)) && at.x > column.boxRight - kScrollBarWidth;
}

// The game number of the entry shown at the point, or -1 when none is shown there.
int32_t entryAt(const Application& app, const ListColumn& column, Point at)
{
    if (app.screen<SelectGameScreen>().clearListsPending || at.y < kEntriesTop) return -1;
    const int32_t row = (at.y - kEntriesTop) / kEntryPitchY;
    const int32_t index = topOf(app, column) + row;
    const GVector<int>& entries = entriesOf(app, column);
    if (row >= kPageSize || index >= entries.iSize) return -1;
    return entryNumber(column, entries.storage[index]);
}

// A tap on the scroll bar over or under its thumb turns the page as Up or Down; on an entry it makes
// that game the one to play.
void pressList(Application& app, const ListColumn& column, Point at)
{
    if (onScrollBar(app, column, at)) {
        focusList(app, column);
        const Thumb thumb = thumbOf(entriesOf(app, column), topOf(app, column));
        if (at.y < kListTop + thumb.start) dispatchKey(app, KEY_UP);
        else if (at.y > kListTop + thumb.end) dispatchKey(app, KEY_DOWN);
        return;
    }
    const int32_t number = entryAt(app, column, at);
    if (number < 0) return;
    focusList(app, column);
    app.game.state.gameNumber = number;
    playClick(app.game);
}

void pressSelectGame(Application& app, Point at)
{
    if (pressSoftKeyAt(app, at)) return;
    if (const ListColumn* column = listAt(at)) {
        pressList(app, *column, at);
        return;
    }
    if (onResetLine(at)) dispatchKey(app, KEY_ACTION);
}

void wheelSelectGame(Application& app, Point at, int32_t steps)
{
    if (const ListColumn* column = listAt(at)) focusList(app, *column);
    wheelAsUpDown(app, steps);
}

bool selectGameClickable(const Application& app, Point at)
{
    if (softKeyAt(at) >= 0 || onResetLine(at)) return true;
    const ListColumn* column = listAt(at);
    return column != nullptr && (onScrollBar(app, *column, at) || entryAt(app, *column, at) >= 0);
}

const PointerHandlers kSelectGamePointer = {pressSelectGame, noPointerAction,     noPointerAction, pressSelectGame,
                                            wheelSelectGame, selectGameClickable, nullptr};

}  // namespace

void openSelectGame(Application& app)
{
    GameController& gc = app.game;
    SelectGameScreen& screen = app.screen<SelectGameScreen>();
    gc.savedGameNumber = gc.state.gameNumber;
    screen.wonListTop = 0;
    screen.lostListTop = 0;
    screen.wonListFocused = scrollable(gc.records.wonGames) ? 1 : 0;
    screen.clearListsPending = 0;
    GVector<int>& lost = gc.records.lostGames;
    if (lost.iSize > 0) quickSort(lost.storage, 0, lost.iSize - 1, byGameNumber);
    gc.screenState = SelectGame;
}

uint32_t selectGameCursorChangesAt(uint32_t now) { return (now | (kCursorBlinkBit - 1)) + 1; }

const Screen kSelectGameScreen = {SelectGame,          drawSelectGame, selectGameKey, backFromSelectGame,
                                  &kSelectGamePointer, nullptr};
