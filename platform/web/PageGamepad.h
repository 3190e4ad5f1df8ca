// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads in the page (the browser's Gamepad API, gamepad.js): the buttons of the standard layout
// play the phone keys the desktop's gamepad buttons play, and the left stick the joystick, each held
// through the window's input, which repeats it while held. Plain C++, so that the suite holds the
// table against the desktop's.
#pragma once

#include "platform/os/keytable.h"

namespace web {

// The standard layout's buttons by their index (W3C Gamepad, "standard" mapping).
enum StandardButton : int {
    PAD_A = 0, PAD_B = 1, PAD_X = 2, PAD_Y = 3, PAD_LEFT_SHOULDER = 4, PAD_RIGHT_SHOULDER = 5,
    PAD_BACK = 8, PAD_START = 9, PAD_UP = 12, PAD_DOWN = 13, PAD_LEFT = 14, PAD_RIGHT = 15,
};
// The left stick, as page.js reports it: a control of its own for each axis, at -1, 0 or 1.
constexpr int PAD_STICK_ACROSS = 32;
constexpr int PAD_STICK_DOWN = 33;
constexpr int PAD_CONTROLS = 34;
// As many pads as the browser numbers at once.
constexpr int PAD_SLOTS = 8;

// The phone key of a standard button, or null for a button without one.
const os::PhoneKey* phoneKeyForPadButton(int button);
// The phone key the stick holds on the axis pushed that way (-1 left or up, 1 right or down), or null.
const os::PhoneKey* phoneKeyForStick(int control, int direction);

}  // namespace web
