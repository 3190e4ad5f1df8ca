// SPDX-License-Identifier: GPL-3.0-or-later
// The Statistics screen: games won and played, the winning streaks, and their reset.
#include <cstdio>

#include "screens/Statistics.h"

#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/ScreenTable.h"

namespace {

// The screen shows the live counters of the game controller and lets the player zero them on
// trial. Opening it copies the counters to a backup, and Action zeroes the live ones, so the next
// drawing shows the zeros. Done leaves them as they stand, while Cancel copies the backup over
// them. Taps are turned into the same keys, so both inputs share one path.
constexpr int32_t kCentreX = SCREEN_WIDTH / 2;

// A sunken panel: dark top and left edges, white bottom and right.
void drawPanel(Surface& surface, int32_t top, int32_t bottom)
{
    // The sides are fixed; callers give only top and bottom. Counts sit 7 and 25 below the top:
    // for top 45, at 52 and 70.
    VWBevelBox(surface, 23, top, 153, bottom, COLOR_CARD_FACE, COLOR_WHITE, COLOR_DARK_GREY, 2);
}

void drawCount(Surface& surface, const char* format, int32_t value, int32_t y)
{
    // The format must take exactly one int; snprintf cuts longer text to 199 characters and the
    // terminator.
    char text[200];
    std::snprintf(text, sizeof text, format, value);
    drawText(boldFont(), surface, kCentreX, y, text, ALIGN_CENTER);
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

void drawStatistics(Application& app, Surface& surface)
{
    const GameController& gc = app.game;
    drawScreenFrame(surface, "Statistics", "Done", "Cancel");
    // The fonts are shared between screens and keep their last ink (the splash leaves the bold one
    // white), so it is set at each drawing.
    for (BitmapFont* font : {&largeFont(), &boldFont(), &smallFont()}) {
        font->inkColor = COLOR_BLACK;
        font->transparent = true;
    }

    drawText(largeFont(), surface, kCentreX, 30, "games played", ALIGN_CENTER);
    drawPanel(surface, 45, 85);
    drawCount(surface, "Games Won: %d", gc.gamesWon, 52);
    drawCount(surface, "Games Played: %d", gc.gamesPlayed, 70);

    drawText(largeFont(), surface, kCentreX, 105, "winning streaks", ALIGN_CENTER);
    drawPanel(surface, 120, 160);
    drawCount(surface, "Longest: %d", gc.longestStreak, 127);
    drawCount(surface, "Current: %d", gc.currentStreak, 145);

    drawResetLine(surface);
}

bool statisticsKey(Application& app, int32_t key)
{
    GameController& gc = app.game;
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
            // An unhandled key leaves before the click is played.
            return false;
    }
    playClick(gc);
    return true;
}

void pressStatistics(Application& app, Point at)
{
    if (pressSoftKeyAt(app, at)) return;
    if (onResetLine(at)) dispatchKey(app, KEY_ACTION);
}

// Must cover the same areas as pressStatistics.
bool statisticsClickable(const Application& /*app*/, Point at) { return softKeyAt(at) >= 0 || onResetLine(at); }

const PointerHandlers kStatisticsPointer = {pressStatistics, noPointerAction,     noPointerAction, pressStatistics,
                                            noWheel,         statisticsClickable, nullptr};

}  // namespace

void openStatistics(Application& app)
{
    GameController& gc = app.game;
    // Taken once per opening, so a second reset cannot overwrite the backup with zeros.
    gc.statisticsBackup = gc.statistics();
    gc.screenState = Statistics;
}

const Screen kStatisticsScreen = {Statistics, drawStatistics, statisticsKey, backToMenu, &kStatisticsPointer, nullptr};
