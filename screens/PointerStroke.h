// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's events handed to the screens: a press and its release kept together on the screen
// they began on, a stroke ended when a key leaves that screen or a message box takes the pointer.
#pragma once

#include <cstdint>

#include "game/ScreenState.h"
#include "screens/PointerQueue.h"

class Application;

struct PointerStroke {
    bool pressed = false;  // a press went to the screen and its release has not come yet
    ScreenState pressedOn = Splash;
    uint32_t interruptions = 0;  // the queue's count when the press came
};

// One event to the current screen's handlers.
void handlePointerEvent(Application& app, const PointerEvent& event);
// A message box that took the pointer, or a key that left the screen, ends the stroke.
void endStrokeIfInterrupted(Application& app);
