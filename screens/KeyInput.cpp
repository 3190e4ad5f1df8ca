// SPDX-License-Identifier: GPL-3.0-or-later
// The key map and its latches: presses are latched, not queued.
#include "screens/KeyInput.h"

#include "platform/os/display.h"
#include "platform/os/keys.h"

namespace {

// Relies on the ten digits holding consecutive slots from LATCH_0.
bool isDigit(int32_t key) { return key >= LATCH_0 && key <= LATCH_0 + 9; }

}  // namespace

void KeyLatches::setUpKeyMap()
{
    os::GXKeyList keys = os::GXGetDefaultKeys(os::GX_NORMALKEYS);
    // A digit's code is its character, '7' for digit 7, because onChar compares it with characters
    // and not with key codes.
    for (int32_t digit = 0; digit <= 9; ++digit) keyMap[LATCH_0 + digit].code = static_cast<uint16_t>('0' + digit);
    keyMap[LATCH_STAR].code = os::VK_TSTAR;
    keyMap[LATCH_HASH].code = os::VK_TPOUND;
    keyMap[LATCH_SOFT1].code = os::VK_TSOFT1;
    keyMap[LATCH_SOFT2].code = os::VK_TSOFT2;
    keyMap[LATCH_END].code = os::VK_TEND;
    keyMap[LATCH_TALK].code = os::VK_TTALK;
    keyMap[LATCH_HOME].code = os::VK_THOME;
    keyMap[LATCH_BACK].code = os::VK_TBACK;
    keyMap[LATCH_LEFT].code = static_cast<uint16_t>(keys.vkLeft);
    keyMap[LATCH_RIGHT].code = static_cast<uint16_t>(keys.vkRight);
    keyMap[LATCH_UP].code = static_cast<uint16_t>(keys.vkUp);
    keyMap[LATCH_DOWN].code = static_cast<uint16_t>(keys.vkDown);
    keyMap[LATCH_ACTION].code = os::VK_TACTION;
    for (KeyEntry& entry : keyMap) entry.pending = false;
}

bool KeyLatches::onKeyDown(uint16_t code)
{
    for (int32_t key = 0; key < LATCH_COUNT; ++key) {
        // Digits are left to onChar, so a digit press is not latched from both messages. The loop
        // runs on after a match, so keys sharing a code are all latched.
        if (!isDigit(key) && keyMap[key].code == code) keyMap[key].pending = true;
    }
    return code == os::VK_OFF;
}

void KeyLatches::onChar(uint16_t character)
{
    for (int32_t key = LATCH_0; key <= LATCH_0 + 9; ++key) {
        if (keyMap[key].code == character) keyMap[key].pending = true;
    }
}

// Reading and clearing go together: two presses of a key between two reads count as one, and a
// second read at once answers false.
bool KeyLatches::takeKeyPress(LatchedKey key)
{
    bool pressed = keyMap[key].pending;
    keyMap[key].pending = false;
    return pressed;
}

// Looks without clearing, so the press is still there for takeKeyPress.
bool KeyLatches::keyPressPending() const
{
    for (const KeyEntry& key : keyMap) {
        if (key.pending) return true;
    }
    return false;
}

void KeyLatches::clearKeyPresses()
{
    // Codes stay as they are; only the flags drop. End and Talk keep theirs until takeKeyPress
    // reads them or setUpKeyMap runs again.
    for (int32_t key = 0; key < LATCH_COUNT; ++key) {
        if (key != LATCH_END && key != LATCH_TALK) keyMap[key].pending = false;
    }
}
