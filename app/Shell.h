// SPDX-License-Identifier: GPL-3.0-or-later
// The phone shell: start-up, the one window and its procedure, going to the background and coming
// back, shut-down. The message pump and the display copy it drives lie beneath the game code, which
// waits and shows frames through them; they are part of what the shell offers.
#pragma once

#include "gfx/Display.h"
#include "lib/MessagePump.h"
#include "platform/os/types.h"

class Application;
class PhoneShell;
struct PhoneInput;

// The start-up steps up to the main loop: one copy only, the back buffer, the window, the display and
// the keys, the seeded generator. False when the program is to end silently.
bool openShell();

void setFullScreen(bool on);
[[noreturn]] void shutDown();
void closeGame();
void suspendGame();
void goToBackground();

// The window's keys and pointer, filled by its procedure.
PhoneInput& phoneInput();
// What the game's screens ask of this shell: to suspend the game, or send it to the background.
PhoneShell& phoneShell();
// The game the window shows: given by the start-up once it is built (null before, and after a test
// takes it back); the window procedure saves and loads its records as the focus goes and comes.
void showGame(Application* app);
Application* runningGame();
