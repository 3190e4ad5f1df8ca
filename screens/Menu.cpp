// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: its rows, their keys and taps, and Back to play.
#include "screens/Menu.h"

#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Text.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/Options.h"
#include "screens/RulesPages.h"
#include "screens/ScreenTable.h"
#include "screens/SelectGame.h"
#include "screens/Statistics.h"

namespace {

// The action is a plain function pointer, so a lambda used in the table can't capture anything and
// reaches the game through `app`.
struct MenuItem {
    const char* text;
    void (*action)(Application& app);
};

// The order here is the order on the display, and a row's index is both the cursor's value and
// what listRowAt answers for a tap.
constexpr MenuItem kMenuItems[] = {
    {"New Game", [](Application& app) { startFreshGame(app.game); }},
    {"Restart", [](Application& app) { restartGame(app.game); }},
    {"Select Game", openSelectGame},
    {"Statistics", openStatistics},
    {"Options", openOptions},
    {"Rules", openRules},
    {"Help", openHelp},
    {"About", [](Application& app) { app.game.screenState = About; }},
};
// Taken from the table, so drawing, cursor wrap and taps all follow when a row is added. Eight
// rows of 16 from 21 end at 149, above the hint at 186.
constexpr int32_t kMenuItemCount = static_cast<int32_t>(sizeof kMenuItems / sizeof kMenuItems[0]);

constexpr int32_t kHintY = 186;

// Puts the cursor back on the first row as well as restoring the screen.
void backToPlay(Application& app)
{
    app.game.screenState = app.game.previousScreenState;
    app.screen<MenuScreen>().cursor = 0;
}

void drawMenu(Application& app, Surface& surface)
{
    // Has to come before the rows: its title bar leaves largeFont black and transparent, and
    // drawMenuItem sets no colour itself.
    drawScreenFrame(surface, "Freecell Menu", "Done", "");
    int32_t rowTop = LIST_TOP;
    for (int32_t i = 0; i < kMenuItemCount; ++i) {
        drawMenuItem(surface, kMenuItems[i].text, rowTop, i == app.screen<MenuScreen>().cursor);
    }
    BitmapFont& font = smallFont();
    font.inkColor = COLOR_BLACK;
    drawText(font, surface, SCREEN_WIDTH / 2, kHintY, "press action key to enter menu", ALIGN_CENTER);
}

bool menuKey(Application& app, int32_t key)
{
    int32_t& cursor = app.screen<MenuScreen>().cursor;
    switch (key) {
        case KEY_SOFT1:
        // The right soft key has an empty label but leaves the menu like "Done".
        case KEY_SOFT2:
            backToPlay(app);
            break;
        case KEY_UP:
            // The cursor wraps: up from row 0 goes to row 7, and down from row 7 to row 0.
            cursor = cursor == 0 ? kMenuItemCount - 1 : cursor - 1;
            break;
        case KEY_DOWN:
            cursor = cursor == kMenuItemCount - 1 ? 0 : cursor + 1;
            break;
        case KEY_ACTION:
            if (cursor >= 0 && cursor < kMenuItemCount) kMenuItems[cursor].action(app);
            break;
        default:
            // Leaves before the click, so a key the menu doesn't handle makes no sound.
            return false;
    }
    playClick(app.game);
    return true;
}

// Back returns to play.
void backFromMenu(Application& app)
{
    playClick(app.game);
    backToPlay(app);
}

void pressMenu(Application& app, Point at)
{
    // The soft keys are tried first, and a tap they take never reaches the rows.
    if (pressSoftKeyAt(app, at)) return;
    const int32_t row = listRowAt(at, kMenuItemCount);
    if (row < 0) return;
    // The cursor must move before Action is dispatched, as menuKey runs the row under it. A tap at
    // y 60 gives (60 - 21) / 16 = 2, "Select Game".
    app.screen<MenuScreen>().cursor = row;
    dispatchKey(app, KEY_ACTION);
}

// Asks the same two questions as pressMenu, so the places shown as clickable stay those where a
// press does something.
bool menuClickable(const Application& /*app*/, Point at) { return softKeyAt(at) >= 0 || listRowAt(at, kMenuItemCount) >= 0; }

const PointerHandlers kMenuPointer = {pressMenu, noPointerAction, noPointerAction, pressMenu,
                                      noWheel,   menuClickable,   nullptr};

void openMenu(Application& app) { app.screen<MenuScreen>().cursor = 0; }

}  // namespace

const Screen kMenuScreen = {Menu, drawMenu, menuKey, backFromMenu, &kMenuPointer, openMenu};
