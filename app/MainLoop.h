// The endless frame loop, the key dispatcher and the screen drawing by screen state.
#pragma once

#include <cstdint>

#include "gfx/Surface.h"

class FreecellGame;

// Loads the settings, builds the game and runs 30 ms frames; never returns.
[[noreturn]] void runMainLoop();
// The loop's start-up: the install folder and the settings, then the game built on them, the in-memory
// sounds and the first frame.
void startUpGame();
// One frame: the keys in their fixed order, message pumping until 30 ms have passed, the drawing.
void runFrame();
// Routes one key by the current screen state after the global rules.
void dispatchKey(FreecellGame& game, int32_t key);
// Draws the current screen (advancing the splash timer and the deal).
void drawScreen(FreecellGame& game, Surface& surface);
// Plays the click and deals a new game, keeping the number when asked.
void startNewGame(bool keepNumber);
// Frames begun since the start.
uint32_t frameCount();
