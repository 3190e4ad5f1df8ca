// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation before a chosen game number replaces the game in play.

#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Text.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/ScreenTable.h"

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

// "WARNING:" stands this far under the top of the list rows.
constexpr int32_t kWarningDrop = 10;

void drawConfirmNewGame(Application& /*app*/, Surface& surface)
{
    drawScreenFrame(surface, "Confirm Settings", "OK", "Cancel");
    boldFont().inkColor = COLOR_BLACK;
    smallFont().inkColor = COLOR_BLACK;
    drawText(boldFont(), surface, ITEM_X, LIST_TOP + kWarningDrop, "WARNING:", ALIGN_LEFT);
    for (const WarningLine& line : kWarningLines) {
        drawText(smallFont(), surface, ITEM_X, line.y, line.text, ALIGN_LEFT);
    }
}

// Back is handled by the dispatcher: it returns to the menu with the number of the game in play.
bool confirmNewGameKey(Application& app, int32_t key)
{
    GameController& gc = app.game;
    if (key == KEY_SOFT1) {
        // The game in play is abandoned: it counts as played and lost.
        gc.screenState = gc.previousScreenState;
        gc.recordLoss(gc.savedGameNumber);
        gc.gamesPlayed += 1;
        startNewGame(gc, true);
        return true;
    }
    if (key == KEY_SOFT2) {
        gc.state.gameNumber = gc.savedGameNumber;
        gc.screenState = SelectGame;
        return true;
    }
    return false;
}

// Back leaves the game in play with its number, as Cancel does, and goes to the menu.
void backFromConfirmNewGame(Application& app)
{
    app.game.state.gameNumber = app.game.savedGameNumber;
    backToMenu(app);
}

}  // namespace

const Screen kConfirmNewGameScreen = {ConfirmNewGame, drawConfirmNewGame, confirmNewGameKey, backFromConfirmNewGame,
                                      &kSoftKeysPointer, nullptr};
