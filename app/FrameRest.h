// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the main loop may sleep between two frames, and until when: on a still board the desktop
// window and the page sleep, with no timer ticking, until input comes or the screen's picture changes
// with the clock. The scripted runs never rest: they keep the phone's 30 ms grid.
#pragma once

#include <optional>

#include "game/ScreenState.h"
#include "platform/os/types.h"

class Application;

// What the loop knows at the end of a frame.
struct FrameFacts {
    ScreenState screen = Playing;     // now
    ScreenState drawnScreen = Playing;  // the screen the frame drew (the deal's last frame draws none)
    bool suspended = false;         // in the background: nothing is drawn, nothing advances
    bool inputDispatched = false;   // keys or the pointer were handled in the frame
    bool pictureUnchanged = false;  // the frame drew what the frame before it drew
    bool inputWaiting = false;      // messages, key presses or pointer events wait to be handled
    bool panelBusy = false;         // the side panel judges the game, or plays Solve or Rewind
    os::DWORD now = 0;
};

struct FrameRest {
    bool allowed = false;
    std::optional<os::DWORD> wakeAt;  // none: until input comes
};

// The rule: a frame that handled no input and drew what the one before drew, on a screen that does
// not move by itself (the splash waits out its time, the deal lands a card a frame and its end draws
// nothing), with nothing waiting and the panel idle, may be followed by a rest; the Select Game
// screen's blinking cursor ends it at its next change.
FrameRest restAfterFrame(const FrameFacts& facts);

// After the frame's drawing: keeps the back buffer's picture and answers whether it equals the one the
// frame before drew.
bool framePictureUnchanged();
// At the end of a frame on the desktop and the page: sleeps while the board is still, then takes the
// messages of the input that ended the sleep, so that the next frame, begun at once, dispatches them.
void restWhileStill(Application& app, bool inputDispatched, ScreenState drawnScreen, bool pictureUnchanged);
