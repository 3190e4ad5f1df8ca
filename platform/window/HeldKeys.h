// SPDX-License-Identifier: GPL-3.0-or-later
// Phone keys held down by the pointer on the drawn phone, by a gamepad or by the keyboard: a held
// key lights its drawn key, and (except from the keyboard, which repeats by itself) is posted once
// at the press and again and again while it stays held, as a held key of the phone repeats.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/os/types.h"

namespace window {

// The first repeat comes after the delay, the next ones each interval.
constexpr os::DWORD KEY_REPEAT_DELAY = 400;
constexpr os::DWORD KEY_REPEAT_INTERVAL = 80;

// Who holds a key: the pointer, a gamepad's control, or a key of the keyboard (several may hold one
// key). Keyboard holders only light the key: the keyboard posts its own presses and repeats.
constexpr int HOLDER_POINTER = 0;
constexpr int HOLDER_GAMEPAD_FIRST = 1;
constexpr int HOLDER_KEYBOARD_FIRST = 1000;

class HeldKeys {
public:
    // The holder presses the key (by its place in the key table); a holder holds one key at a time.
    void press(int holder, int keyIndex, os::DWORD now);
    void release(int holder);
    void releaseAll();
    bool held(int keyIndex) const;
    // The key the holder holds, or -1.
    int keyOf(int holder) const;

    // Posts the repeats that are due.
    void repeatDue(os::DWORD now);
    // When the next repeat is due; false when no key repeats.
    bool nextRepeat(os::DWORD* when) const;

private:
    struct Hold {
        int holder;
        int keyIndex;
        os::DWORD nextRepeat;
    };
    bool posts(int holder) const { return holder < HOLDER_KEYBOARD_FIRST; }
    int postingHolders(int keyIndex) const;

    std::vector<Hold> holds_;
};

}  // namespace window
