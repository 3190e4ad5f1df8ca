// SPDX-License-Identifier: GPL-3.0-or-later
// The Statistics screen: games won and played, the winning streaks, and their reset.
#include <cstdio>

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "screens/Chrome.h"
#include "screens/Screens.h"
#include "sound/SoundEffects.h"

namespace {

constexpr int32_t kCentreX = SCREEN_WIDTH / 2;

// A sunken panel: dark top and left edges, white bottom and right.
void drawPanel(Surface& surface, int32_t top, int32_t bottom)
{
    VWBevelBox(surface, 23, top, 153, bottom, COLOR_CARD_FACE, COLOR_WHITE, COLOR_DARK_GREY, 2);
}

void drawCount(FreecellGame& game, Surface& surface, const char* format, int32_t value, int32_t y)
{
    std::snprintf(game.textBuffer, sizeof game.textBuffer, format, value);
    drawText(boldFont(), surface, kCentreX, y, game.textBuffer, ALIGN_CENTER);
}

void resetCounters(GameController& gc)
{
    gc.gamesWon = 0;
    gc.gamesPlayed = 0;
    gc.longestStreak = 0;
    gc.currentStreak = 0;
}

void restoreCounters(GameController& gc)
{
    gc.statistics() = gc.statisticsBackup;
}

}  // namespace

void openStatistics(FreecellGame& /*game*/)
{
    GameController& gc = controller();
    gc.statisticsBackup = gc.statistics();
    gc.screenState = Statistics;
}

void drawStatistics(FreecellGame& game, Surface& surface)
{
    const GameController& gc = controller();
    drawScreenFrame(game, surface, "Statistics", "Done", "Cancel");
    for (BitmapFont* font : {&largeFont(), &boldFont(), &smallFont()}) {
        font->inkColor = COLOR_BLACK;
        font->transparent = true;
    }

    drawText(largeFont(), surface, kCentreX, 30, "games played", ALIGN_CENTER);
    drawPanel(surface, 45, 85);
    drawCount(game, surface, "Games Won: %d", gc.gamesWon, 52);
    drawCount(game, surface, "Games Played: %d", gc.gamesPlayed, 70);

    drawText(largeFont(), surface, kCentreX, 105, "winning streaks", ALIGN_CENTER);
    drawPanel(surface, 120, 160);
    drawCount(game, surface, "Longest: %d", gc.longestStreak, 127);
    drawCount(game, surface, "Current: %d", gc.currentStreak, 145);

    drawText(smallFont(), surface, kCentreX, 184, "(press ACTION to reset)", ALIGN_CENTER);
}

bool statisticsKey(FreecellGame& /*game*/, int32_t key)
{
    GameController& gc = controller();
    switch (key) {
        case KEY_SOFT1:
            gc.screenState = gc.previousScreenState;
            break;
        case KEY_SOFT2:
            restoreCounters(gc);
            gc.screenState = Menu;
            break;
        case KEY_ACTION:
            resetCounters(gc);
            break;
        default:
            return false;
    }
    playSound(SOUND_CLICK, gc.soundsOn);
    return true;
}
