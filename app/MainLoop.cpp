// The main loop: frame pacing, the fixed poll order of the keys, the dispatcher and drawScreen.
#include "app/MainLoop.h"

#include "app/Application.h"
#include "app/GameController.h"
#include "app/KeyCode.h"
#include "app/KeyInput.h"
#include "app/Shell.h"
#include "game/FreecellGame.h"
#include "game/PlayControls.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "screens/MessageBox.h"
#include "screens/Screens.h"
#include "sound/SoundEffects.h"
#include "store/InstallFolder.h"
#include "store/Settings.h"

namespace {

constexpr os::DWORD kFrameTime = 30;
uint32_t frames = 0;

// The order in which the latched keys are asked each frame; the hash key has no KeyCode.
constexpr LatchedKey kPollOrder[] = {
    LATCH_LEFT, LATCH_RIGHT, LATCH_UP, LATCH_DOWN, LATCH_ACTION,
    LatchedKey(0), LatchedKey(1), LatchedKey(2), LatchedKey(3), LatchedKey(4),
    LatchedKey(5), LatchedKey(6), LatchedKey(7), LatchedKey(8), LatchedKey(9),
    LATCH_SOFT1, LATCH_SOFT2, LATCH_END, LATCH_TALK, LATCH_STAR, LATCH_HASH, LATCH_HOME, LATCH_BACK,
};

void click() { playSound(SOUND_CLICK, controller().soundsOn); }

// The hash key quits, except on the splash and About screens.
void quitOnHash()
{
    ScreenState state = controller().screenState;
    if (state == Splash || state == About) return;
    controller().saveRecords();
    Surface surface = screenSurface();
    showNotice(surface, "Thank you for playing", "Freecell");
    pumpMessages();
    shutDown();
}

void pollKeys(FreecellGame& game)
{
    for (LatchedKey key : kPollOrder) {
        if (!takeKeyPress(key)) continue;
        if (key == LATCH_HASH) quitOnHash();
        else dispatchKey(game, static_cast<int32_t>(key));
    }
}

bool inPlay(ScreenState state) { return state == Dealing || state == Playing || state == GameWon; }

// Back: screens go to the menu, the menu to play, play to the background.
void handleBack(FreecellGame& game)
{
    GameController& gc = controller();
    switch (gc.screenState) {
        case SelectGame:
            selectGameKey(game, KEY_BACK);
            break;
        case Menu:
            click();
            gc.screenState = gc.previousScreenState;
            game.menuCursor = 0;
            break;
        case ConfirmNewGame:
            click();
            gc.gameNumber = gc.savedGameNumber;
            gc.screenState = Menu;
            break;
        case Statistics:
        case Options:
        case About:
        case Rules:
        case Help:
            click();
            gc.screenState = Menu;
            break;
        default:
            suspendGame();
            break;
    }
}

void aboutKey(int32_t key)
{
    GameController& gc = controller();
    if (key == KEY_SOFT1) {
        click();
        gc.saveRecords();
        gc.screenState = gc.previousScreenState;
    } else if (key == KEY_SOFT2) {
        click();
        gc.screenState = Menu;
    }
}

void routeToScreen(FreecellGame& game, int32_t key)
{
    GameController& gc = controller();
    switch (gc.screenState) {
        case Dealing:
            gc.screenState = Playing;
            break;
        case Playing:
            if (!handlePlayKey(game, key)) playSound(SOUND_REFUSAL, gc.soundsOn);
            break;
        case GameWon:
            startNewGame(false);
            break;
        case Menu:
            menuKey(game, key);
            break;
        case Statistics:
            statisticsKey(game, key);
            break;
        case SelectGame:
            selectGameKey(game, key);
            break;
        case Options:
            optionsKey(game, key);
            break;
        case About:
            aboutKey(key);
            break;
        case Rules:
            rulesKey(game, key);
            break;
        case Help:
            helpKey(game, key);
            break;
        case ConfirmNewGame:
            confirmNewGameKey(game, key);
            break;
        default:
            break;  // the splash and the empty table take no keys
    }
}

}  // namespace

uint32_t frameCount() { return frames; }

void startNewGame(bool keepNumber)
{
    click();
    controller().newGame(keepNumber);
}

void dispatchKey(FreecellGame& game, int32_t key)
{
    GameController& gc = controller();
    if (key == KEY_BACK) {
        handleBack(game);
    } else if (key == KEY_END || key == KEY_TALK || key == KEY_HOME) {
        click();
        goToBackground();
    } else if (key == KEY_SOFT1 && inPlay(gc.screenState)) {
        click();
        startFreshGame();
    } else if (key == KEY_SOFT2 && inPlay(gc.screenState)) {
        click();
        gc.previousScreenState = gc.screenState;
        gc.screenState = Menu;
        game.menuCursor = 0;
    } else {
        routeToScreen(game, key);
    }
}

void drawScreen(FreecellGame& game, Surface& surface)
{
    switch (controller().screenState) {
        case Splash: drawSplash(game, surface); break;
        case EmptyTable: game.drawTable(surface); break;
        case Dealing: game.drawDeal(surface, false); break;
        case Playing:
        case GameWon: game.drawBoard(surface); break;
        case Menu: drawMenu(game, surface); break;
        case Statistics: drawStatistics(game, surface); break;
        case SelectGame: drawSelectGame(game, surface); break;
        case Options: drawOptions(game, surface); break;
        case About: drawAbout(game, surface); break;
        case Rules: drawRules(game, surface); break;
        case Help: drawHelp(game, surface); break;
        case ConfirmNewGame: drawConfirmNewGame(game, surface); break;
    }
}

void startUpGame()
{
    setDefaultInstallFolder();
    openSettingsStore();
    createApplication();
    makePreloadedSounds();
    Surface surface = screenSurface();
    drawScreen(board(), surface);
    pumpMessages();
}

void runFrame()
{
    os::DWORD frameStart = os::GetTickCount();
    ++frames;
    os::NoteFrameBegin();
    pollKeys(board());
    clearKeyPresses();
    pumpMessagesUntil(frameStart + kFrameTime);
    if (!isSuspended()) {
        Surface surface = screenSurface();
        drawScreen(board(), surface);
        pumpMessages();
    }
    os::Sleep(0);  // yield the rest of the time slice
}

void runMainLoop()
{
    startUpGame();
    for (;;) runFrame();
}
