// SPDX-License-Identifier: GPL-3.0-or-later
// The phone's keys latched into one pending press per key between two reads.
#pragma once

#include <array>
#include <cstdint>

// The 23 latched keys: the 22 KeyCodes that exist and the hash key, which has none.
enum LatchedKey : int32_t {
    LATCH_0 = 0,  // 0..9 the digits, matching their KeyCodes
    LATCH_STAR = 10,
    LATCH_HASH = 11,  // in the slot of the unused KeyCode 11
    LATCH_SOFT1 = 12,
    LATCH_SOFT2 = 13,
    LATCH_END = 14,
    LATCH_TALK = 15,
    LATCH_HOME = 16,
    LATCH_BACK = 17,
    LATCH_LEFT = 18,
    LATCH_RIGHT = 19,
    LATCH_UP = 20,
    LATCH_DOWN = 21,
    LATCH_ACTION = 22,
    LATCH_COUNT = 23,
};

class KeyLatches {
public:
    // Fills the key codes (the directions from the display library's default keys) and clears every flag.
    void setUpKeyMap();
    // WM_KEYDOWN: latches every non-digit key with this code. Answers whether it was the power key.
    bool onKeyDown(uint16_t code);
    // WM_CHAR: latches the digit key with this character.
    void onChar(uint16_t character);
    // Answers whether the key was pressed since it was last asked, and clears its flag.
    bool takeKeyPress(LatchedKey key);
    // Whether a press of any key waits to be asked (End and Talk stay pending from frame to frame).
    bool keyPressPending() const;
    // Drops every pending press except those of End and Talk.
    void clearKeyPresses();

private:
    struct KeyEntry {
        uint16_t code = 0;
        bool pending = false;
    };
    std::array<KeyEntry, LATCH_COUNT> keyMap{};
};
