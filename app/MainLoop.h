// SPDX-License-Identifier: GPL-3.0-or-later
// The endless frame loop, the key dispatcher and the screen drawing by screen state.
#pragma once

#include <cstdint>

class FreecellGame;

// Opens the shell and runs the main loop; never returns when the game starts.
int WinMain();
// Loads the settings, builds the game and runs 30 ms frames; never returns.
[[noreturn]] void runMainLoop();
// One frame: the keys in their fixed order, message pumping until 30 ms have passed, the drawing.
void runFrame();
// Routes one key by the current screen state after the global rules.
void dispatchKey(FreecellGame& game, int32_t key);
// Frames begun since the start.
uint32_t frameCount();
