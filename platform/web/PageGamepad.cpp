// SPDX-License-Identifier: GPL-3.0-or-later
// The page's gamepad table: the desktop's buttons by their place on the standard layout.
#include "platform/web/PageGamepad.h"

namespace web {

namespace {

struct PadKey {
    int button;
    const char* key;
};

constexpr PadKey kPadKeys[] = {
    {PAD_UP, "up"},     {PAD_DOWN, "down"},   {PAD_LEFT, "left"}, {PAD_RIGHT, "right"},
    {PAD_A, "action"},  {PAD_B, "back"},
    {PAD_X, "1"},                    // a card to a free cell
    {PAD_Y, "3"},                    // a card home
    {PAD_LEFT_SHOULDER, "7"},        // undo
    {PAD_RIGHT_SHOULDER, "9"},       // redo
    {PAD_START, "soft2"},            // the menu
    {PAD_BACK, "soft1"},
};

}  // namespace

const os::PhoneKey* phoneKeyForPadButton(int button)
{
    for (const PadKey& entry : kPadKeys) {
        if (entry.button == button) return os::findPhoneKey(entry.key);
    }
    return nullptr;
}

const os::PhoneKey* phoneKeyForStick(int control, int direction)
{
    if (direction == 0 || (control != PAD_STICK_ACROSS && control != PAD_STICK_DOWN)) return nullptr;
    if (control == PAD_STICK_ACROSS) return os::findPhoneKey(direction < 0 ? "left" : "right");
    return os::findPhoneKey(direction < 0 ? "up" : "down");
}

}  // namespace web
