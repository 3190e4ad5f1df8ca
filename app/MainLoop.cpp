// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop: frame pacing, the fixed poll order of the keys, the hash key's farewell, and the
// screen table's drawing and keys.
#include "app/MainLoop.h"

#include "app/FrameRest.h"
#include "app/GameJournal.h"
#include "app/PointerInput.h"
#include "app/Shell.h"
#include "app/SolverPanelHost.h"
#include "app/StartUp.h"
#include "gfx/Display.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "screens/Application.h"
#include "screens/MessageBox.h"
#include "screens/ScreenTable.h"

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

// The hash key quits, except on the splash and About screens.
void quitOnHash(Application& app)
{
    ScreenState state = app.game.screenState;
    if (state == Splash || state == About) return;
    app.game.saveRecordsOrTell();
    Surface surface = screenSurface();
    showNotice(app.input, surface, "Thank you for playing", "Freecell");
    pumpMessages();
    shutDown();
}

// Answers whether a key was pressed.
bool pollKeys(Application& app)
{
    bool pressed = false;
    for (LatchedKey key : kPollOrder) {
        if (!app.input.keys.takeKeyPress(key)) continue;
        pressed = true;
        if (key == LATCH_HASH) quitOnHash(app);
        else dispatchKey(app, static_cast<int32_t>(key));
    }
    return pressed;
}

// The picture that answers the keys and the pointer, shown as soon as they are handled where frames
// are shown as they are drawn: on every screen but the splash and the deal, drawing changes nothing
// but pixels, so drawing once more now gives the frame's own picture early.
void showAnswerAtOnce(Application& app)
{
    if (!os::RestsWhenStill() || isSuspended()) return;
    const ScreenState state = app.game.screenState;
    if (state == Splash || state == Dealing) return;
    Surface surface = screenSurface();
    drawScreen(app, surface);
    if (SolverPanelHost* panel = solverPanel()) panel->follow();
    presentFrame();
}

}  // namespace

uint32_t frameCount() { return frames; }

void runFrame(Application& app)
{
    os::DWORD frameStart = os::GetTickCount();
    ++frames;
    os::NoteFrameBegin();
    if (SolverPanelHost* panel = solverPanel()) panel->frameBegins();
    const bool pointerInput = app.input.pointer.pointerEventWaiting();
    const bool keyInput = pollKeys(app);
    handlePointerInput(app);
    if (GameJournal* journal = gameJournal()) journal->inputTaken(app);
    app.input.keys.clearKeyPresses();
    if (keyInput || pointerInput) showAnswerAtOnce(app);
    pumpMessagesUntil(frameStart + kFrameTime);
    bool pictureUnchanged = false;
    const ScreenState drawnScreen = app.game.screenState;
    if (!isSuspended()) {
        Surface surface = screenSurface();
        drawScreen(app, surface);
        if (os::RestsWhenStill()) pictureUnchanged = framePictureUnchanged();
        showDrawnFrame();
        pumpMessages();
    }
    os::Sleep(0);  // yield the rest of the time slice
    restWhileStill(app, keyInput || pointerInput, drawnScreen, pictureUnchanged);
}

int WinMain()
{
    // runMainLoop never returns, so the return below is reached only when the shell did not open.
    if (openShell()) runMainLoop();
    return 0;
}

void runMainLoop()
{
    Application& app = startUpGame();
    for (;;) runFrame(app);
}
