// SPDX-License-Identifier: GPL-3.0-or-later
// A stroke of the pointer: a press and its release kept together on the screen they began on, ended
// when a key leaves that screen or a message box takes the pointer.
#pragma once

#include <cstdint>

#include "game/ScreenState.h"

struct PointerStroke {
    bool pressed = false;  // a press went to the screen and its release has not come yet
    ScreenState pressedOn = Splash;
    uint32_t interruptions = 0;  // the queue's count when the press came
};
