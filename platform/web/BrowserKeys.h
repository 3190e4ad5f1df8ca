// SPDX-License-Identifier: GPL-3.0-or-later
// Which phone key a browser key event stands for (KeyboardEvent.key and .code), and which key a key
// coming up releases. Plain C++, so that the table is tested with the rest of the suite.
#pragma once

#include <map>
#include <string>

#include "platform/os/keytable.h"

namespace web {

// The phone key of a key going down, or null when it is none of the phone's. The key's value decides
// (so that Shift+8 on a US layout is the star and keypad digits are digits); the physical code only
// when the value says nothing (an input method's "Process", "Unidentified").
const os::PhoneKey* phoneKeyForBrowserKey(const std::string& key, const std::string& code);

// Keys held down, by physical code: a key comes up as the phone key it went down as, even when the
// modifier that made it (Shift for the star) was let go first.
// The desktop's habits that play phone keys, as in the desktop window: Ctrl+Z undo (key 7), Ctrl+Y and
// Ctrl+Shift+Z redo (key 9). Answers the phone key, or null (then the key is the browser's).
const os::PhoneKey* phoneKeyForShortcut(const std::string& key, bool ctrl, bool altOrMeta, bool shift);

// The page's own key, as the desktop window's: L shows or hides the legends on the drawn phone's keys.
bool isLegendKey(const std::string& key, bool shortcutModifier);
// The keys of the solver panel's buttons, as the desktop window's: the letters but L, without Ctrl,
// Alt or Meta (the panel decides which of them it takes).
bool isPanelKey(const std::string& key, bool shortcutModifier);

class BrowserKeyboard {
public:
    // The phone key to post down for a key event (repeats included), or null. Browser shortcuts
    // (Ctrl, Alt or Meta held) are left to the browser.
    const os::PhoneKey* keyDown(const std::string& key, const std::string& code, bool shortcutModifier);
    // The phone key to post up, or null when that key never went down as one.
    const os::PhoneKey* keyUp(const std::string& code);
    // The page lost the keys (focus gone): nothing is held any more, and no key-up will come.
    void forgetHeldKeys() { held.clear(); }

private:
    std::map<std::string, const os::PhoneKey*> held;
};

}  // namespace web
