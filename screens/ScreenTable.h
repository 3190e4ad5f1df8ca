// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the game's screens: for each screen state what it draws, what its keys do, what
// Back does on it and what the pointer does there; the key rules that come before any screen's, the
// pointer's strokes handed to the screen they began on, and the drawing of the current screen. Each
// screen is a file of its own that gives its entry here.
#pragma once

#include <cstdint>

#include "game/ScreenState.h"
#include "gfx/Point.h"
#include "screens/PointerQueue.h"

class Application;
class Surface;

// What the pointer does on a screen, in display coordinates; each does what the keys would.
struct PointerHandlers {
    void (*press)(Application& app, Point at);        // the button goes down (a tap)
    void (*drag)(Application& app, Point at);         // the pointer moves with the button held
    void (*release)(Application& app, Point at);      // the button comes up
    void (*doubleClick)(Application& app, Point at);  // the second press of a double-click
    void (*wheel)(Application& app, Point at, int32_t steps);  // steps > 0: turned away, Up
    bool (*clickable)(const Application& app, Point at);       // a tap here does something
    // The button held on this screen is let go elsewhere: a key left the screen, or a message box took
    // the pointer. Null: nothing to drop.
    void (*strokeEnded)(Application& app);
};

struct Screen {
    ScreenState state;
    // Draws the screen (advancing the splash timer and the deal where they run).
    void (*draw)(Application& app, Surface& surface);
    // Takes a key the global rules left to the screen; null: the screen takes no keys.
    bool (*key)(Application& app, int32_t key);
    // Back on this screen; null: Back sends the game to the background.
    void (*back)(Application& app);
    // Null: the screen takes no taps.
    const PointerHandlers* pointer;
    // Sets the screen's own state as it opens from play; null: it keeps what it had.
    void (*open)(Application& app);
};

// The entries of the screens, each defined in the screen's own file.
extern const Screen kSplashScreen;
extern const Screen kEmptyTableScreen;
extern const Screen kDealingScreen;
extern const Screen kPlayingScreen;
extern const Screen kGameWonScreen;
extern const Screen kMenuScreen;
extern const Screen kStatisticsScreen;
extern const Screen kSelectGameScreen;
extern const Screen kOptionsScreen;
extern const Screen kAboutScreen;
extern const Screen kRulesScreen;
extern const Screen kHelpScreen;
extern const Screen kConfirmNewGameScreen;

// The screen of the state, or null for a state no screen has.
const Screen* screenFor(ScreenState state);
// The pointer's handlers on the state's screen (those that do nothing where no screen takes taps).
const PointerHandlers& pointerHandlersFor(ScreenState state);
// Draws the current screen (advancing the splash timer and the deal).
void drawScreen(Application& app, Surface& surface);
// Routes one key by the current screen state after the global rules: Back, the keys that send the game
// to the background, and the two soft keys during play.
void dispatchKey(Application& app, int32_t key);

// One pointer event to the current screen's handlers.
void handlePointerEvent(Application& app, const PointerEvent& event);
// A message box that took the pointer, or a key that left the screen, ends the stroke.
void endStrokeIfInterrupted(Application& app);

// Back on a screen reached from the menu: the click, and the menu again; the screen keeps what was
// changed on it.
void backToMenu(Application& app);

// What every screen's pointer handlers share: doing nothing, and doing what a key does.
void noPointerAction(Application& app, Point at);
void noWheel(Application& app, Point at, int32_t steps);
bool neverClickable(const Application& app, Point at);
// Up for a wheel turned away, Down towards the user, once a step.
void wheelAsUpDown(Application& app, int32_t steps);
// A tap on a soft key's label box presses that soft key; false when the point is on neither.
bool pressSoftKeyAt(Application& app, Point at);
// The handlers of a screen whose only taps are its soft keys.
extern const PointerHandlers kSoftKeysPointer;
