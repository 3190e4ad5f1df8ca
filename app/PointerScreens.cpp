// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer on the screens of the menu: a tap on a row chooses it, on an option's value changes
// it, on a soft key's label box presses that soft key, on a list entry selects it; the wheel turns
// pages and scrolls lists. Each handler does what the keys would, through the dispatcher.
#include "app/PointerScreens.h"

#include "game/Application.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "app/MainLoop.h"
#include "game/FreecellGame.h"
#include "game/LostEntry.h"
#include "screens/Chrome.h"
#include "screens/Screens.h"
#include "sound/SoundEffects.h"

namespace {

// The list rows start under the title bar.
constexpr int32_t kTitleBarHeight = 20;

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
bool onDisplay(DisplayPoint at) { return within(at.x, 0, SCREEN_WIDTH - 1) && within(at.y, 0, SCREEN_HEIGHT - 1); }

void click() { playSound(SOUND_CLICK, controller().soundsOn); }

// The row of a list of rows of the board's row height starting under the title bar, or -1.
int32_t rowAt(const FreecellGame& game, DisplayPoint at, int32_t rows)
{
    const int32_t top = game.listTop + kTitleBarHeight;
    if (!onDisplay(at) || at.y < top) return -1;
    const int32_t row = (at.y - top) / game.rowHeight;
    return row < rows ? row : -1;
}

void nothing(FreecellGame& /*game*/, DisplayPoint /*at*/) {}
void noWheel(FreecellGame& /*game*/, DisplayPoint /*at*/, int32_t /*steps*/) {}
bool neverClickable(const FreecellGame& /*game*/, DisplayPoint /*at*/) { return false; }

// Up for a wheel turned away, Down towards the user, once a step.
void wheelAsUpDown(FreecellGame& game, int32_t steps)
{
    const int32_t key = steps > 0 ? KEY_UP : KEY_DOWN;
    for (int32_t i = 0; i < (steps > 0 ? steps : -steps); ++i) actAsKey(game, key);
}

bool pressSoftKey(FreecellGame& game, DisplayPoint at)
{
    const int32_t key = softKeyAt(at);
    if (key < 0) return false;
    actAsKey(game, key);
    return true;
}

// --- the menu: a row enters its item ---

void pressMenu(FreecellGame& game, DisplayPoint at)
{
    if (pressSoftKey(game, at)) return;
    const int32_t row = rowAt(game, at, menuItemCount());
    if (row < 0) return;
    game.menuCursor = row;
    actAsKey(game, KEY_ACTION);
}

bool menuClickable(const FreecellGame& game, DisplayPoint at)
{
    return softKeyAt(at) >= 0 || rowAt(game, at, menuItemCount()) >= 0;
}

// --- options: a label row and a value row per entry; the theme's value row has its preview below ---

constexpr int32_t kOptionEntries = 4;
constexpr int32_t kThemeEntry = 2;
constexpr int32_t kThemePreviewRows = 50;  // the gap and the preview under the theme's value

struct OptionRow {
    int32_t entry;  // -1: none
    bool value;
};

OptionRow optionRowAt(const FreecellGame& game, DisplayPoint at)
{
    const int32_t top = game.listTop + kTitleBarHeight;
    const int32_t h = game.rowHeight;
    if (!onDisplay(at) || at.y < top || at.y >= SOFT_KEY_TOP) return OptionRow{-1, false};
    int32_t y = at.y - top;
    const int32_t themeEnd = 2 * h * (kThemeEntry + 1);
    if (y < themeEnd) return OptionRow{y / (2 * h), (y / h) % 2 == 1};
    if (y < themeEnd + kThemePreviewRows) return OptionRow{kThemeEntry, true};
    y -= themeEnd + kThemePreviewRows;
    const int32_t entry = kThemeEntry + 1 + y / (2 * h);
    return entry < kOptionEntries ? OptionRow{entry, (y / h) % 2 == 1} : OptionRow{-1, false};
}

// Choosing an entry clicks as Up and Down do; its value changes as Left (left half) or Right.
void pressOptions(FreecellGame& game, DisplayPoint at)
{
    if (pressSoftKey(game, at)) return;
    const OptionRow row = optionRowAt(game, at);
    if (row.entry < 0) return;
    if (!row.value) {
        if (game.optionsCursor == row.entry) return;
        game.optionsCursor = row.entry;
        click();
        return;
    }
    game.optionsCursor = row.entry;
    actAsKey(game, at.x < SCREEN_WIDTH / 2 ? KEY_LEFT : KEY_RIGHT);
}

bool optionsClickable(const FreecellGame& game, DisplayPoint at)
{
    return softKeyAt(at) >= 0 || optionRowAt(game, at).entry >= 0;
}

// --- statistics and select game: the line that names Action resets ---

bool onResetLine(DisplayPoint at) { return within(at.x, 0, SCREEN_WIDTH - 1) && within(at.y, 180, SOFT_KEY_TOP - 1); }

void pressStatistics(FreecellGame& game, DisplayPoint at)
{
    if (pressSoftKey(game, at)) return;
    if (onResetLine(at)) actAsKey(game, KEY_ACTION);
}

bool statisticsClickable(const FreecellGame& /*game*/, DisplayPoint at) { return softKeyAt(at) >= 0 || onResetLine(at); }

// --- select game: the two lists, each with its entries and, when it scrolls, its scroll bar ---

constexpr int32_t kListTop = 71;
constexpr int32_t kListBottom = 177;
constexpr int32_t kEntriesTop = 74;
constexpr int32_t kEntryPitch = 10;
constexpr int32_t kPageSize = 10;
constexpr int32_t kScrollBarWidth = 7;

struct GameList {
    int32_t left;
    int32_t right;
    bool won;
};
constexpr GameList kWonList = {8, 84, true};
constexpr GameList kLostList = {92, 168, false};

const GameList* listAt(DisplayPoint at)
{
    if (!within(at.y, kListTop, kListBottom)) return nullptr;
    for (const GameList* list : {&kWonList, &kLostList}) {
        if (within(at.x, list->left, list->right)) return list;
    }
    return nullptr;
}

const GVector<int>& entriesOf(const GameList& list)
{
    return list.won ? controller().wonGames : controller().lostGames;
}

int32_t& topOf(FreecellGame& game, const GameList& list) { return list.won ? game.wonListTop : game.lostListTop; }

// Left and Right give a list the focus only when it scrolls.
void focusList(FreecellGame& game, const GameList& list)
{
    if (entriesOf(list).iSize > kPageSize) game.wonListFocused = list.won ? 1 : 0;
}

bool onScrollBar(const GameList& list, DisplayPoint at)
{
    return entriesOf(list).iSize > kPageSize && at.x > list.right - kScrollBarWidth;
}

// The game number of the entry shown at the point, or -1 when none is shown there.
int32_t entryAt(const FreecellGame& game, const GameList& list, DisplayPoint at)
{
    if (game.clearListsPending || at.y < kEntriesTop) return -1;
    const int32_t row = (at.y - kEntriesTop) / kEntryPitch;
    const int32_t index = (list.won ? game.wonListTop : game.lostListTop) + row;
    const GVector<int>& entries = entriesOf(list);
    if (row >= kPageSize || index >= entries.iSize) return -1;
    return list.won ? entries.storage[index] : lostGameNumber(entries.storage[index]);
}

// A tap on the scroll bar over or under its thumb turns the page as Up or Down; on an entry it makes
// that game the one to play.
void pressList(FreecellGame& game, const GameList& list, DisplayPoint at)
{
    if (onScrollBar(list, at)) {
        focusList(game, list);
        const int32_t pages = (entriesOf(list).iSize - 1) / kPageSize + 1;
        const int32_t page = topOf(game, list) / kPageSize;
        const int32_t span = kListBottom - kListTop;
        if (at.y < kListTop + span * page / pages) actAsKey(game, KEY_UP);
        else if (at.y > kListTop + span * (page + 1) / pages) actAsKey(game, KEY_DOWN);
        return;
    }
    const int32_t number = entryAt(game, list, at);
    if (number < 0) return;
    focusList(game, list);
    controller().gameNumber = number;
    click();
}

void pressSelectGame(FreecellGame& game, DisplayPoint at)
{
    if (pressSoftKey(game, at)) return;
    if (const GameList* list = listAt(at)) {
        pressList(game, *list, at);
        return;
    }
    if (onResetLine(at)) actAsKey(game, KEY_ACTION);
}

void wheelSelectGame(FreecellGame& game, DisplayPoint at, int32_t steps)
{
    if (const GameList* list = listAt(at)) focusList(game, *list);
    wheelAsUpDown(game, steps);
}

bool selectGameClickable(const FreecellGame& game, DisplayPoint at)
{
    if (softKeyAt(at) >= 0 || onResetLine(at)) return true;
    const GameList* list = listAt(at);
    return list != nullptr && (onScrollBar(*list, at) || entryAt(game, *list, at) >= 0);
}

// --- rules and help: the scroll bar at the right edge turns the pages ---

constexpr int32_t kScrollLeft = 166;
constexpr int32_t kScrollTop = 21;
constexpr int32_t kScrollBottom = 199;

bool onPageScrollBar(DisplayPoint at) { return within(at.x, kScrollLeft, SCREEN_WIDTH - 1) && within(at.y, kScrollTop, kScrollBottom); }

void pagePosition(const FreecellGame& game, int32_t* page, int32_t* count)
{
    const bool rules = controller().screenState == Rules;
    *page = rules ? game.rulesPage : game.helpPage;
    *count = rules ? game.rulesPageCount : game.helpPageCount;
    if (*count < 1) *count = 1;
}

void pressPages(FreecellGame& game, DisplayPoint at)
{
    if (pressSoftKey(game, at) || !onPageScrollBar(at)) return;
    int32_t page = 0, count = 1;
    pagePosition(game, &page, &count);
    const int32_t span = kScrollBottom - kScrollTop;
    if (at.y < kScrollTop + span * page / count) actAsKey(game, KEY_UP);
    else if (at.y > kScrollTop + span * (page + 1) / count) actAsKey(game, KEY_DOWN);
}

void wheelPages(FreecellGame& game, DisplayPoint /*at*/, int32_t steps) { wheelAsUpDown(game, steps); }

bool pagesClickable(const FreecellGame& /*game*/, DisplayPoint at) { return softKeyAt(at) >= 0 || onPageScrollBar(at); }

// --- about and the confirmation: the soft keys alone ---

void pressSoftKeys(FreecellGame& game, DisplayPoint at) { pressSoftKey(game, at); }
bool softKeysClickable(const FreecellGame& /*game*/, DisplayPoint at) { return softKeyAt(at) >= 0; }

// The splash and the empty table take no keys, so no taps either.
const PointerHandlers kNoPointer = {nothing, nothing, nothing, nothing, noWheel, neverClickable};

}  // namespace

const PointerHandlers kMenuPointer = {pressMenu, nothing, nothing, pressMenu, noWheel, menuClickable};
const PointerHandlers kOptionsPointer = {pressOptions, nothing, nothing, pressOptions, noWheel, optionsClickable};
const PointerHandlers kStatisticsPointer = {pressStatistics, nothing, nothing, pressStatistics, noWheel,
                                            statisticsClickable};
const PointerHandlers kSelectGamePointer = {pressSelectGame, nothing, nothing, pressSelectGame, wheelSelectGame,
                                            selectGameClickable};
const PointerHandlers kPagesPointer = {pressPages, nothing, nothing, pressPages, wheelPages, pagesClickable};
const PointerHandlers kSoftKeysPointer = {pressSoftKeys, nothing, nothing, pressSoftKeys, noWheel, softKeysClickable};

int32_t softKeyAt(DisplayPoint at)
{
    if (!within(at.y, SOFT_KEY_TOP, SCREEN_HEIGHT - 1) || !within(at.x, 0, SCREEN_WIDTH - 1)) return -1;
    return at.x < SOFT_KEY_DIVIDER ? KEY_SOFT1 : KEY_SOFT2;
}

void actAsKey(FreecellGame& game, int32_t key) { dispatchKey(game, key); }

const PointerHandlers& pointerHandlersFor(ScreenState state)
{
    switch (state) {
        case Dealing:
        case Playing:
        case GameWon: return kBoardPointer;
        case Menu: return kMenuPointer;
        case Options: return kOptionsPointer;
        case Statistics: return kStatisticsPointer;
        case SelectGame: return kSelectGamePointer;
        case Rules:
        case Help: return kPagesPointer;
        case About:
        case ConfirmNewGame: return kSoftKeysPointer;
        default: return kNoPointer;
    }
}
