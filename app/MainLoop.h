// SPDX-License-Identifier: GPL-3.0-or-later
// The endless frame loop: the keys in their fixed order, the pointer, the pacing and the drawing.
#pragma once

#include <cstdint>

class Application;

// Opens the shell and runs the main loop; never returns when the game starts.
int WinMain();
// Loads the settings, builds the game and runs 30 ms frames; never returns.
[[noreturn]] void runMainLoop();
// One frame of the game: the keys in their fixed order, the pointer's events, message pumping until
// 30 ms have passed, the drawing.
void runFrame(Application& app);
// Frames begun since the start.
uint32_t frameCount();
