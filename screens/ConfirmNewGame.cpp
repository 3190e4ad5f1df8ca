// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation before a chosen game number replaces the game in play.
#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Text.h"
#include "screens/Chrome.h"
#include "screens/Screens.h"

namespace {

struct WarningLine {
    const char* text;
    int32_t y;
};

constexpr WarningLine kWarningLines[] = {
    {"Changing the game ", 55},
    {"number automatically", 67},
    {"resigns the current game.", 79},
    {"", 91},
    {"Press 'OK' to start a new", 103},
    {"game or 'Cancel'.", 115},
};

}  // namespace

void drawConfirmNewGame(FreecellGame& game, Surface& surface)
{
    drawScreenFrame(game, surface, "Confirm Settings", "OK", "Cancel");
    boldFont().inkColor = COLOR_BLACK;
    smallFont().inkColor = COLOR_BLACK;
    drawText(boldFont(), surface, game.itemX, game.listTop + 30, "WARNING:", ALIGN_LEFT);
    for (const WarningLine& line : kWarningLines) {
        drawText(smallFont(), surface, game.itemX, line.y, line.text, ALIGN_LEFT);
    }
}

// Back is handled by the dispatcher: it returns to the menu with the number of the game in play.
bool confirmNewGameKey(FreecellGame& /*game*/, int32_t key)
{
    GameController& gc = controller();
    if (key == KEY_SOFT1) {
        // The game in play is abandoned: it counts as played and lost.
        gc.screenState = gc.previousScreenState;
        gc.recordLoss(gc.savedGameNumber);
        gc.gamesPlayed += 1;
        startNewGame(true);
        return true;
    }
    if (key == KEY_SOFT2) {
        gc.gameNumber = gc.savedGameNumber;
        gc.screenState = SelectGame;
        return true;
    }
    return false;
}
