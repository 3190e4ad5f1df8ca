// SPDX-License-Identifier: GPL-3.0-or-later
// The phone shell: start-up, the one window and its procedure, going to the background and coming
// back, shut-down. The message pump and the display copy it drives lie beneath the game code, which
// waits and shows frames through them; they are part of what the shell offers.
#pragma once

#include "gfx/Display.h"
#include "lib/MessagePump.h"
#include "platform/os/types.h"

// The start-up steps up to the main loop: one copy only, the back buffer, the window, the display and
// the keys, the seeded generator. False when the program is to end silently.
bool openShell();

void setFullScreen(bool on);
[[noreturn]] void shutDown();
void closeGame();
void suspendGame();
void goToBackground();
