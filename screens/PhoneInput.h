// SPDX-License-Identifier: GPL-3.0-or-later
// What the phone's user does, waiting for the game: the keys latched and the pointer's events queued.
// The window procedure fills them, the main loop takes them each frame, and a message box clears them
// and is closed by them.
#pragma once

#include "screens/KeyInput.h"
#include "screens/PointerQueue.h"

struct PhoneInput {
    KeyLatches keys;
    PointerQueue pointer;
};
