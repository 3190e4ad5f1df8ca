// SPDX-License-Identifier: GPL-3.0-or-later
// The phone's keys as every input source names them: the script word, the key code the window gets,
// and whether the key arrives as a character (the digits) rather than as a key press.
#pragma once

#include <string>

#include "platform/os/types.h"

namespace os {

struct PhoneKey {
    const char* name;  // the script word and the drawn key's name: "left", "soft1", "7", ...
    WORD code;         // the virtual-key code, or the character for a key that arrives as one
    bool isCharacter;
};

// Every phone key, in a fixed order: the joystick, action, the digits, the soft keys, star, hash,
// back, home, talk, end, power.
const PhoneKey* phoneKeys();
int phoneKeyCount();

// The key of the given name, or null.
const PhoneKey* findPhoneKey(const std::string& name);
// The key that a key press (not a character) of the code stands for, or null.
const PhoneKey* phoneKeyForCode(WORD code);
// The key that arrives as the character (a digit), or null.
const PhoneKey* phoneKeyForCharacter(WORD character);

// Posts one whole press of the key to the game's window as the phone delivers it: key down and up,
// with the character message between them for a digit.
void postPhoneKey(const PhoneKey& key);
// Only the key going down (with its character for a digit), or only coming up: a held key repeats
// by posting the down half again.
void postPhoneKeyDown(const PhoneKey& key);
void postPhoneKeyUp(const PhoneKey& key);

}  // namespace os
