// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: eight rows, the hub through which every other screen is reached.
#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Text.h"
#include "screens/Chrome.h"
#include "screens/Screens.h"
#include "sound/SoundEffects.h"

namespace {

struct MenuItem {
    const char* text;
    void (*action)(FreecellGame& game);
};

constexpr MenuItem kMenuItems[] = {
    {"New Game", [](FreecellGame&) { startFreshGame(); }},
    {"Restart", [](FreecellGame&) { restartGame(); }},
    {"Select Game", openSelectGame},
    {"Statistics", openStatistics},
    {"Options", openOptions},
    {"Rules", openRules},
    {"Help", openHelp},
    {"About", [](FreecellGame&) { controller().screenState = About; }},
};
constexpr int32_t kMenuItemCount = static_cast<int32_t>(sizeof kMenuItems / sizeof kMenuItems[0]);

constexpr int32_t kHintY = 186;

void backToPlay(FreecellGame& game)
{
    controller().screenState = controller().previousScreenState;
    game.menuCursor = 0;
}

}  // namespace

void drawMenu(FreecellGame& game, Surface& surface)
{
    drawScreenFrame(game, surface, "Freecell Menu", "Done", "");
    int32_t rowTop = game.listTop + 20;
    for (int32_t i = 0; i < kMenuItemCount; ++i) {
        drawMenuItem(game, surface, kMenuItems[i].text, rowTop, i == game.menuCursor);
    }
    BitmapFont& font = smallFont();
    font.inkColor = COLOR_BLACK;
    drawText(font, surface, SCREEN_WIDTH / 2, kHintY, "press action key to enter menu", ALIGN_CENTER);
}

int32_t menuItemCount() { return kMenuItemCount; }

bool menuKey(FreecellGame& game, int32_t key)
{
    switch (key) {
        case KEY_SOFT1:
        case KEY_SOFT2:
            backToPlay(game);
            break;
        case KEY_UP:
            game.menuCursor = game.menuCursor == 0 ? kMenuItemCount - 1 : game.menuCursor - 1;
            break;
        case KEY_DOWN:
            game.menuCursor = game.menuCursor == kMenuItemCount - 1 ? 0 : game.menuCursor + 1;
            break;
        case KEY_ACTION:
            if (game.menuCursor >= 0 && game.menuCursor < kMenuItemCount) kMenuItems[game.menuCursor].action(game);
            break;
        default:
            return false;
    }
    playSound(SOUND_CLICK, controller().soundsOn);
    return true;
}
