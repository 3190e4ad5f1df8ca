// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop: frame pacing, the fixed poll order of the keys, the global key rules, and the screen
// table's drawing and keys.
#include "app/MainLoop.h"

#include "app/GameJournal.h"
#include "app/PointerInput.h"
#include "app/Shell.h"
#include "app/SolverPanelHost.h"
#include "app/StartUp.h"
#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "screens/KeyInput.h"
#include "screens/MessageBox.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"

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
    controller().saveRecordsOrTell();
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

}  // namespace

uint32_t frameCount() { return frames; }

void dispatchKey(FreecellGame& game, int32_t key)
{
    GameController& gc = controller();
    const Screen* screen = screenFor(gc.screenState);
    if (key == KEY_BACK) {
        if (screen != nullptr && screen->back != nullptr) screen->back(game);
        else suspendGame();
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
    } else if (screen != nullptr && screen->key != nullptr) {
        screen->key(game, key);
    }
}

void runFrame()
{
    os::DWORD frameStart = os::GetTickCount();
    ++frames;
    os::NoteFrameBegin();
    if (SolverPanelHost* panel = solverPanel()) panel->frameBegins();
    pollKeys(board());
    handlePointerInput(board());
    if (GameJournal* journal = gameJournal()) journal->inputTaken();
    clearKeyPresses();
    pumpMessagesUntil(frameStart + kFrameTime);
    if (!isSuspended()) {
        Surface surface = screenSurface();
        drawScreen(board(), surface);
        pumpMessages();
    }
    os::Sleep(0);  // yield the rest of the time slice
}

int WinMain()
{
    if (openShell()) runMainLoop();
    return 0;
}

void runMainLoop()
{
    startUpGame();
    for (;;) runFrame();
}
