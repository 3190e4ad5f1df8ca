// The phone shell: start-up, the one window and its procedure, the display copy, going to the
// background and coming back, shut-down, and the message pumping the game's waiting loops use.
#pragma once

#include "platform/os/types.h"

// Runs the start-up steps and then the main loop; never returns when the game starts.
int WinMain();
// The start-up steps up to the main loop: one copy only, the back buffer, the window, the display and
// the keys, the seeded generator. False when the program is to end silently.
bool openShell();

// Takes every waiting system message and passes it to the window procedure; sleeps 1 ms while the
// game is suspended.
void pumpMessages();
// Pumps messages until the tick count reaches the deadline, waiting for messages rather than spinning.
void pumpMessagesUntil(os::DWORD deadline);

// Copies the back buffer to the display.
void presentFrame();
void setFullScreen(bool on);
[[noreturn]] void shutDown();
void closeGame();
void suspendGame();
void goToBackground();

// Takes the display's layout (bits per pixel, pitches) again, as start-up does.
void readDisplayProperties();

// Whether the game is in the background (display suspended, window hidden).
bool isSuspended();
