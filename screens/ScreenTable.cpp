// SPDX-License-Identifier: GPL-3.0-or-later
// The screens by state: the play screens, the menu and every screen reached from it.
#include "screens/ScreenTable.h"

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "screens/Screens.h"
#include "sound/SoundEffects.h"

namespace {

void click() { playSound(SOUND_CLICK, controller().soundsOn); }

void drawEmptyTable(FreecellGame& game, Surface& surface) { game.drawTable(surface); }
void drawDealing(FreecellGame& game, Surface& surface) { game.drawDeal(surface, false); }
void drawPlay(FreecellGame& game, Surface& surface) { game.drawBoard(surface); }

// A key during the deal shows the whole deal at once.
bool finishDeal(FreecellGame& /*game*/, int32_t /*key*/)
{
    controller().screenState = Playing;
    return true;
}

bool playKey(FreecellGame& game, int32_t key)
{
    if (!handlePlayKey(game, key)) playSound(SOUND_REFUSAL, controller().soundsOn);
    return true;
}

// Any key after a won game deals the next one.
bool wonKey(FreecellGame& /*game*/, int32_t /*key*/)
{
    startNewGame(false);
    return true;
}

// The menu goes back to play, a screen reached from it back to the menu.
void backFromMenu(FreecellGame& game)
{
    click();
    controller().screenState = controller().previousScreenState;
    game.menuCursor = 0;
}

void backToMenu(FreecellGame& /*game*/)
{
    click();
    controller().screenState = Menu;
}

void backFromConfirmNewGame(FreecellGame& game)
{
    controller().gameNumber = controller().savedGameNumber;
    backToMenu(game);
}

// On Select Game, Back takes the last digit off the number.
void backFromSelectGame(FreecellGame& game) { selectGameKey(game, KEY_BACK); }

constexpr Screen kScreens[] = {
    {Splash, drawSplash, nullptr, nullptr},
    {EmptyTable, drawEmptyTable, nullptr, nullptr},
    {Dealing, drawDealing, finishDeal, nullptr},
    {Playing, drawPlay, playKey, nullptr},
    {GameWon, drawPlay, wonKey, nullptr},
    {Menu, drawMenu, menuKey, backFromMenu},
    {Statistics, drawStatistics, statisticsKey, backToMenu},
    {SelectGame, drawSelectGame, selectGameKey, backFromSelectGame},
    {Options, drawOptions, optionsKey, backToMenu},
    {About, drawAbout, aboutKey, backToMenu},
    {Rules, drawRules, rulesKey, backToMenu},
    {Help, drawHelp, helpKey, backToMenu},
    {ConfirmNewGame, drawConfirmNewGame, confirmNewGameKey, backFromConfirmNewGame},
};

}  // namespace

const Screen* screenFor(ScreenState state)
{
    for (const Screen& screen : kScreens) {
        if (screen.state == state) return &screen;
    }
    return nullptr;
}

void drawScreen(FreecellGame& game, Surface& surface)
{
    if (const Screen* screen = screenFor(controller().screenState)) screen->draw(game, surface);
}
