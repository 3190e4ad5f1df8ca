// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the desktop keys that play the phone's keypad, for the desktop window and the page
// alike: each key by the name the web gives its value (KeyboardEvent.key, "ArrowUp", "F1", "*"), and
// the habits that play phone keys (Ctrl+Z undo, Ctrl+Y redo) and the legends' key.
#pragma once

#include <string>

#include "platform/os/keytable.h"

namespace window {

struct DesktopKey {
    const char* key;       // the key's value as the web names it
    const char* phoneKey;  // the key table's name
    bool typed;            // it arrives as a typed character (the digits, star and hash)
};

// Every desktop key that plays a phone key, in a fixed order.
const DesktopKey* desktopKeys();
int desktopKeyCount();

// The phone key a key of this value plays (typed or not), or null.
const os::PhoneKey* phoneKeyForDesktopKey(const std::string& key);
// The same for a key pressed (typed: false) or a character typed (typed: true) on the desktop, which
// sends the two apart.
const os::PhoneKey* phoneKeyForDesktopKey(const std::string& key, bool typed);

// The desktop's habits that play phone keys: Ctrl+Z undo (key 7), Ctrl+Y and Ctrl+Shift+Z redo
// (key 9); the letter in either case. Null when the keys are none of these (Alt or Meta held too).
const os::PhoneKey* phoneKeyForShortcut(char letter, bool ctrl, bool altOrMeta, bool shift);

// The window's and the page's own key: it shows or hides the legends on the drawn phone's keys.
constexpr char kLegendLetter = 'l';
// A typed letter (either case) the side panel may take for one of its buttons: any but the legends'.
bool isPanelLetter(char letter);

}  // namespace window
