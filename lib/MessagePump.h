// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message pump: every waiting system message goes to the window's procedure, so that keys
// and timers are taken while the game draws, glides a card or waits; the shell says when the game is
// in the background, where each pump naps a millisecond instead of spinning.
#pragma once

#include "platform/os/types.h"

// Takes every waiting system message and passes it to the window procedure (a quit message ends the
// program); sleeps 1 ms while the game is suspended.
void pumpMessages();
// Pumps messages until the tick count reaches the deadline, waiting for messages rather than spinning.
void pumpMessagesUntil(os::DWORD deadline);

// Whether the game is in the background (display suspended, window hidden).
bool isSuspended();
// The shell's word on it, given as the game goes to the background and comes back.
void setSuspended(bool suspended);
