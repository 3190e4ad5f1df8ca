// SPDX-License-Identifier: GPL-3.0-or-later
// The Select Game screen: the game number typed on the number pad, and the won and lost lists
// shown side by side in pages of ten, with their reset.
#include <cstdio>
#include <cstring>

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "game/LostEntry.h"
#include "game/PlayControls.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "lib/quickSort.h"
#include "platform/os/clock.h"
#include "screens/Chrome.h"
#include "screens/Screens.h"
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

// Where one of the two lists is drawn.
struct ListColumn {
    int32_t boxLeft;
    int32_t boxRight;
    int32_t labelX;
    int32_t lastDigitX;  // the last digit of an entry is centred here; "(none)" ends here
    const char* one;
    const char* many;    // a format for the count
    const char* none;
};

constexpr ListColumn kWonColumn = {8, 84, 44, 67, "1 win", "%d wins", "0 wins"};
constexpr ListColumn kLostColumn = {92, 168, 132, 152, "1 loss", "%d losses", "0 losses"};

bool scrollable(const GVector<int>& list) { return list.iSize > kPageSize; }
int32_t pageCount(const GVector<int>& list) { return (list.iSize - 1) / kPageSize + 1; }

void fill(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color)
{
    VWRectangle(surface, x1, y1, x2, y2, BOX_SOLID, color, color);
}

void click() { playSound(SOUND_CLICK, controller().soundsOn); }
void refuse() { playSound(SOUND_REFUSAL, controller().soundsOn); }

void drawEntryField(FreecellGame& game, Surface& surface)
{
    BitmapFont& font = boldFont();
    VWBevelBox(surface, 108, 29, 169, 45, kEntryFieldFill, COLOR_CARD_FACE, COLOR_DARK_GREY, 2);
    const int32_t number = controller().gameNumber;
    if (number == 0) game.textBuffer[0] = '\0';
    else std::snprintf(game.textBuffer, sizeof game.textBuffer, "%d", number);
    const int32_t width = textWidth(font, game.textBuffer);
    drawText(font, surface, kEntryTextX, kEntryTextY, game.textBuffer, ALIGN_LEFT);
    const bool cursorShown = (os::GetTickCount() & kCursorBlinkBit) != 0;
    drawText(font, surface, kEntryTextX + width, kEntryTextY, cursorShown ? "_" : " ", ALIGN_LEFT);
}

void drawCountLabel(FreecellGame& game, Surface& surface, const ListColumn& column, const GVector<int>& list)
{
    const char* label = column.none;
    if (!game.clearListsPending) {
        if (list.iSize == 1) {
            label = column.one;
        } else {
            std::snprintf(game.textBuffer, sizeof game.textBuffer, column.many, list.iSize);
            label = game.textBuffer;
        }
    }
    drawText(boldFont(), surface, column.labelX, 60, label, ALIGN_CENTER);
}

// The trough, the focus rim when the list answers Up and Down, and the thumb over the shown page.
void drawScrollBar(Surface& surface, const ListColumn& column, const GVector<int>& list, int32_t top, bool focused)
{
    if (!scrollable(list)) return;
    const int32_t pages = pageCount(list);
    int32_t page = top / kPageSize;
    if (page >= pages) page = pages - 1;
    const int32_t start = kTrackLength * page / pages;
    const int32_t end = kTrackLength * (page + 1) / pages;
    const int32_t left = column.boxRight - 6;
    fill(surface, left, kListTop, column.boxRight, kListBottom, COLOR_GREY);
    if (focused) fill(surface, left - 2, kListTop - 2 + start, column.boxRight + 2, kListTop + 2 + end, COLOR_YELLOW);
    fill(surface, left, kListTop + start, column.boxRight, kListTop + end, COLOR_DARK_GREY);
}

// Each digit by itself on a 7-pixel pitch, so that the numbers stand right-aligned in columns.
void drawEntry(FreecellGame& game, Surface& surface, const ListColumn& column, int32_t number, int32_t row)
{
    std::snprintf(game.textBuffer, sizeof game.textBuffer, "%d", number);
    const int32_t length = static_cast<int32_t>(std::strlen(game.textBuffer));
    const int32_t y = kEntriesTop + kEntryPitchY * row;
    for (int32_t j = 0; j < length; ++j) {
        const char digit[2] = {game.textBuffer[j], '\0'};
        const int32_t x = column.lastDigitX + kDigitPitch - kDigitPitch * length + kDigitPitch * j;
        drawText(smallFont(), surface, x, y, digit, ALIGN_CENTER);
    }
}

void drawWonEntries(FreecellGame& game, Surface& surface, const GVector<int>& list)
{
    for (int32_t row = 0; row < kPageSize && game.wonListTop + row < list.iSize; ++row) {
        drawEntry(game, surface, kWonColumn, list.storage[game.wonListTop + row], row);
    }
}

void drawLostEntries(FreecellGame& game, Surface& surface, const GVector<int>& list)
{
    for (int32_t row = 0; row < kPageSize && game.lostListTop + row < list.iSize; ++row) {
        drawEntry(game, surface, kLostColumn, lostGameNumber(list.storage[game.lostListTop + row]), row);
    }
}

void drawLists(FreecellGame& game, Surface& surface)
{
    const GameController& gc = controller();
    for (const ListColumn* column : {&kWonColumn, &kLostColumn}) {
        VWRectangle(surface, column->boxLeft, kListTop, column->boxRight, kListBottom, BOX_FRAMED, COLOR_DARK_GREY,
                    COLOR_CARD_FACE);
    }
    drawScrollBar(surface, kWonColumn, gc.wonGames, game.wonListTop, game.wonListFocused != 0);
    drawScrollBar(surface, kLostColumn, gc.lostGames, game.lostListTop, game.wonListFocused == 0);
    // The entries are black like "(none)", whatever colour an earlier screen left the font in.
    smallFont().inkColor = COLOR_BLACK;
    if (gc.wonGames.iSize == 0 || game.clearListsPending) {
        drawText(smallFont(), surface, kWonColumn.lastDigitX, kEntriesTop, "(none)", ALIGN_RIGHT);
    }
    if (gc.lostGames.iSize == 0 || game.clearListsPending) {
        drawText(smallFont(), surface, kLostColumn.lastDigitX, kEntriesTop, "(none)", ALIGN_RIGHT);
    }
    if (game.clearListsPending) return;
    drawWonEntries(game, surface, gc.wonGames);
    drawLostEntries(game, surface, gc.lostGames);
}

// Up and Down move the focused list by a page; past either end the top stays and the key is refused.
void scrollFocusedList(FreecellGame& game, int32_t step)
{
    GameController& gc = controller();
    const bool won = game.wonListFocused != 0;
    int32_t& top = won ? game.wonListTop : game.lostListTop;
    const int32_t size = won ? gc.wonGames.iSize : gc.lostGames.iSize;
    top += step;
    if (top < 0) {
        top = 0;
        refuse();
    } else if (top >= size) {
        top -= step;
        refuse();
    } else {
        click();
    }
}

// A digit is taken while the number has room for it. A negative number (only a damaged store gives
// one) is held to six digits as well, so that it cannot overflow.
void typeDigit(int32_t digit)
{
    GameController& gc = controller();
    if (gc.gameNumber > kLargestExtendable || gc.gameNumber < -kLargestExtendable) {
        refuse();
        return;
    }
    gc.gameNumber = gc.gameNumber * 10 + digit;
    click();
}

// Done: a pending reset empties the lists; an unchanged number returns to play, a new one is dealt at
// once after a won game and asked about first during a game.
void finishSelection()
{
    GameController& gc = controller();
    if (board().clearListsPending) {
        gc.wonGames.iSize = 0;
        gc.lostGames.iSize = 0;
    }
    if (gc.gameNumber == gc.savedGameNumber) {
        gc.screenState = gc.previousScreenState;
    } else if (gc.previousScreenState == GameWon) {
        gc.screenState = GameWon;
        startNewGame(true);
    } else {
        gc.screenState = ConfirmNewGame;
    }
}

}  // namespace

void openSelectGame(FreecellGame& game)
{
    GameController& gc = controller();
    gc.savedGameNumber = gc.gameNumber;
    game.wonListTop = 0;
    game.lostListTop = 0;
    game.wonListFocused = scrollable(gc.wonGames) ? 1 : 0;
    game.clearListsPending = 0;
    if (gc.lostGames.iSize > 0) quickSort(gc.lostGames.storage, 0, gc.lostGames.iSize - 1, byGameNumber);
    gc.screenState = SelectGame;
}

uint32_t selectGameCursorChangesAt(uint32_t now) { return (now | (kCursorBlinkBit - 1)) + 1; }

void drawSelectGame(FreecellGame& game, Surface& surface)
{
    const GameController& gc = controller();
    drawScreenFrame(game, surface, "Select Game", "Done", "Cancel");
    boldFont().inkColor = COLOR_BLACK;
    drawText(boldFont(), surface, 7, 32, "Current Game", ALIGN_LEFT);
    drawEntryField(game, surface);
    drawCountLabel(game, surface, kWonColumn, gc.wonGames);
    drawCountLabel(game, surface, kLostColumn, gc.lostGames);
    drawLists(game, surface);
    smallFont().inkColor = COLOR_BLACK;
    drawText(smallFont(), surface, SCREEN_WIDTH / 2, 184, "(press ACTION to reset)", ALIGN_CENTER);
}

bool selectGameKey(FreecellGame& game, int32_t key)
{
    GameController& gc = controller();
    if (key >= KEY_0 && key <= KEY_9) {
        typeDigit(key - KEY_0);
        return true;
    }
    switch (key) {
        case KEY_SOFT1:
            finishSelection();
            break;
        case KEY_SOFT2:
            game.clearListsPending = 0;
            gc.gameNumber = gc.savedGameNumber;
            gc.screenState = Menu;
            break;
        case KEY_BACK:
            gc.gameNumber /= 10;
            break;
        case KEY_LEFT:
            if (scrollable(gc.wonGames)) game.wonListFocused = 1;
            break;
        case KEY_RIGHT:
            if (scrollable(gc.lostGames)) game.wonListFocused = 0;
            break;
        case KEY_UP:
            scrollFocusedList(game, -kPageSize);
            return true;
        case KEY_DOWN:
            scrollFocusedList(game, kPageSize);
            return true;
        case KEY_ACTION:
            game.clearListsPending = 1;
            break;
        default:
            return false;
    }
    click();
    return true;
}
