// SPDX-License-Identifier: GPL-3.0-or-later
// The game's start-up after the shell has opened: the settings store, the game built on it, the
// in-memory sounds and the first frame.
#pragma once

class Application;
class MoveFeedback;

// The record read, or the baseline written, or the damaged store recovered with a notice; then the
// install folder. Ends the program with a problem box when either cannot be had.
void openSettingsStore();
// Builds the Application: the board first, then the controller (which takes the settings over), then
// the board's images and shoe; the screen state becomes Splash. The moves show through the feedback.
Application* createApplication(MoveFeedback& feedback);
// The install folder and the settings store, then the game built on them, the in-memory sounds and
// the first frame.
void startUpGame();
