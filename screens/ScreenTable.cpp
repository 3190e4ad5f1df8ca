// SPDX-License-Identifier: GPL-3.0-or-later
// The screens by state, the key rules that come before any screen's, and the pointer's strokes handed
// to the screen they began on.
#include "screens/ScreenTable.h"

#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "screens/Application.h"
#include "screens/Chrome.h"

namespace {

// Finds the current screen's entry by game.screenState and sends drawing, keys and pointer events
// through its function pointers. Taps on soft keys and wheel steps turn into keys and go through
// dispatchKey, so they meet the same rules as the keypad. app.stroke remembers the screen a press
// began on and the interruption count at that moment. Both are compared again before and after
// each pointer event, so a stroke does not carry over to another screen.
const Screen* const kScreens[] = {
    &kSplashScreen,     &kEmptyTableScreen, &kDealingScreen, &kPlayingScreen, &kGameWonScreen,
    &kMenuScreen,       &kStatisticsScreen, &kSelectGameScreen, &kOptionsScreen, &kAboutScreen,
    &kRulesScreen,      &kHelpScreen,       &kConfirmNewGameScreen,
};

// Where no screen takes taps.
const PointerHandlers kNoPointer = {noPointerAction, noPointerAction, noPointerAction, noPointerAction,
                                    noWheel,         neverClickable,  nullptr};

}  // namespace

const Screen* screenFor(ScreenState state)
{
    for (const Screen* screen : kScreens) {
        if (screen->state == state) return screen;
    }
    return nullptr;
}

// Falls back to kNoPointer for a missing entry or a null pointer field, so callers use the
// handlers without a null check. Only strokeEnded may be null and has to be tested.
const PointerHandlers& pointerHandlersFor(ScreenState state)
{
    const Screen* screen = screenFor(state);
    return screen != nullptr && screen->pointer != nullptr ? *screen->pointer : kNoPointer;
}

void drawScreen(Application& app, Surface& surface)
{
    if (const Screen* screen = screenFor(app.game.screenState)) screen->draw(app, surface);
}

// The order of the tests decides who gets a key: Back and the leaving keys are taken on every
// screen, but the soft keys only in play. Elsewhere the soft keys fall through to the screen's own
// handler, as with Done and Cancel on Select Game.
void dispatchKey(Application& app, int32_t key)
{
    GameController& game = app.game;
    const Screen* screen = screenFor(game.screenState);
    if (key == KEY_BACK) {
        if (screen != nullptr && screen->back != nullptr) screen->back(app);
        else app.shell.leaveOnBack();
    } else if (key == KEY_END || key == KEY_TALK || key == KEY_HOME) {
        playClick(game);
        app.shell.leaveForHomeScreen();
    } else if (key == KEY_SOFT1 && inPlay(game.screenState)) {
        playClick(game);
        startFreshGame(game);
    } else if (key == KEY_SOFT2 && inPlay(game.screenState)) {
        // The menu opens at its first row and leads back to where it was opened.
        playClick(game);
        // Saved before the state is overwritten, since Select Game later reads it to return to
        // play.
        game.previousScreenState = game.screenState;
        game.screenState = Menu;
        // Called without a null check, so the menu's entry must keep an open function.
        screenFor(Menu)->open(app);
    } else if (screen != nullptr && screen->key != nullptr) {
        screen->key(app, key);
    }
}

void backToMenu(Application& app)
{
    playClick(app.game);
    app.game.screenState = Menu;
}

void noPointerAction(Application& /*app*/, Point /*at*/) {}
void noWheel(Application& /*app*/, Point /*at*/, int32_t /*steps*/) {}
bool neverClickable(const Application& /*app*/, Point /*at*/) { return false; }

// Steps of -3 send Down three times, and 0 sends nothing. Each key looks up the screen afresh, so
// one that changes the screen leaves the rest to the new one.
void wheelAsUpDown(Application& app, int32_t steps)
{
    const int32_t key = steps > 0 ? KEY_UP : KEY_DOWN;
    for (int32_t i = 0; i < (steps > 0 ? steps : -steps); ++i) dispatchKey(app, key);
}

bool pressSoftKeyAt(Application& app, Point at)
{
    const int32_t key = softKeyAt(at);
    if (key < 0) return false;
    dispatchKey(app, key);
    return true;
}

namespace {

void pressSoftKeys(Application& app, Point at) { pressSoftKeyAt(app, at); }
bool softKeysClickable(const Application& /*app*/, Point at) { return softKeyAt(at) >= 0; }

}  // namespace

const PointerHandlers kSoftKeysPointer = {pressSoftKeys, noPointerAction,   noPointerAction, pressSoftKeys,
                                          noWheel,       softKeysClickable, nullptr};

// --- the pointer's strokes ---

namespace {

// Calls the hook of the screen the press began on, not the current one. It also runs on an
// ordinary release, even with no stroke held, so a hook must cope with having nothing to drop.
void releasePress(Application& app)
{
    PointerStroke& stroke = app.stroke;
    stroke.pressed = false;
    if (void (*ended)(Application&) = pointerHandlersFor(stroke.pressedOn).strokeEnded) ended(app);
}

}  // namespace

void endStrokeIfInterrupted(Application& app)
{
    const PointerStroke& stroke = app.stroke;
    if (stroke.pressed && (stroke.pressedOn != app.game.screenState ||
                           stroke.interruptions != app.input.pointer.pointerInterruptions())) {
        releasePress(app);
    }
}

void handlePointerEvent(Application& app, const PointerEvent& event)
{
    PointerStroke& stroke = app.stroke;
    endStrokeIfInterrupted(app);
    const ScreenState screen = app.game.screenState;
    const PointerHandlers& handlers = pointerHandlersFor(screen);
    const bool sameScreen = stroke.pressed && stroke.pressedOn == screen;
    const Point at(event.x, event.y);
    switch (event.kind) {
        case PointerKind::Press:
            // The stroke is recorded before the handler runs, because the handler may itself
            // change the screen; the check at the end then finds the difference and ends the
            // stroke.
            stroke.pressed = true;
            stroke.pressedOn = screen;
            stroke.interruptions = app.input.pointer.pointerInterruptions();
            handlers.press(app, at);
            break;
        case PointerKind::DoubleClick:
            // The second click belongs to what the first clicked: a screen that the first opened
            // does not take it.
            if (stroke.pressedOn != screen) {
                stroke.pressed = false;
                break;
            }
            stroke.pressed = true;
            stroke.interruptions = app.input.pointer.pointerInterruptions();
            handlers.doubleClick(app, at);
            break;
        case PointerKind::Drag:
            if (sameScreen) handlers.drag(app, at);
            break;
        case PointerKind::Release:
            // The handler runs before releasePress, while the stroke still counts as held and its
            // hook has not yet run.
            if (sameScreen) handlers.release(app, at);
            releasePress(app);
            break;
        case PointerKind::Wheel:
            handlers.wheel(app, at, event.steps);
            break;
    }
    // A screen left (or a message box shown) while the button was held drops what it carried.
    endStrokeIfInterrupted(app);
}
