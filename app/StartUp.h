// SPDX-License-Identifier: GPL-3.0-or-later
// The game's start-up after the shell has opened: the settings store, the game built on it, the
// in-memory sounds and the first frame.
#pragma once

class Application;

// The record read, or the baseline written, or the damaged store recovered with a notice; then the
// install folder. Ends the program with a problem box when either cannot be had.
void openSettingsStore();
// The install folder and the settings store, then the game built on them (the window's own, whose
// moves show on the phone) with its images and the splash, the in-memory sounds and the first frame.
Application& startUpGame();
