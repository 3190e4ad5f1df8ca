// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's keys that play the phone's keypad: the one table of desktop keys, looked up by the
// key's value (or its physical code when the value says nothing).
#include "platform/web/BrowserKeys.h"

#include <cctype>

#include "platform/window/DesktopKeys.h"

namespace web {

namespace {

// KeyboardEvent.code values, asked only when the key's value names nothing: the value each physical
// key gives unshifted.
struct CodeValue {
    const char* code;
    const char* key;
};

constexpr CodeValue kCodeValues[] = {
    {"ArrowUp", "ArrowUp"}, {"ArrowDown", "ArrowDown"}, {"ArrowLeft", "ArrowLeft"}, {"ArrowRight", "ArrowRight"},
    {"Enter", "Enter"},     {"NumpadEnter", "Enter"},   {"Space", " "},            {"Escape", "Escape"},
    {"NumpadMultiply", "*"},
    {"Digit0", "0"},  {"Digit1", "1"},  {"Digit2", "2"},  {"Digit3", "3"},  {"Digit4", "4"},
    {"Digit5", "5"},  {"Digit6", "6"},  {"Digit7", "7"},  {"Digit8", "8"},  {"Digit9", "9"},
    {"Numpad0", "0"}, {"Numpad1", "1"}, {"Numpad2", "2"}, {"Numpad3", "3"}, {"Numpad4", "4"},
    {"Numpad5", "5"}, {"Numpad6", "6"}, {"Numpad7", "7"}, {"Numpad8", "8"}, {"Numpad9", "9"},
};

const os::PhoneKey* phoneKeyForCode(const std::string& code)
{
    for (const CodeValue& entry : kCodeValues) {
        if (code == entry.code) return window::phoneKeyForDesktopKey(entry.key);
    }
    return nullptr;
}

// Values that only say that the key's meaning is not known here.
bool saysNothing(const std::string& key) { return key.empty() || key == "Unidentified" || key == "Process"; }

}  // namespace

const os::PhoneKey* phoneKeyForBrowserKey(const std::string& key, const std::string& code)
{
    if (!saysNothing(key)) return window::phoneKeyForDesktopKey(key);
    return phoneKeyForCode(code);
}

const os::PhoneKey* phoneKeyForShortcut(const std::string& key, bool ctrl, bool altOrMeta, bool shift)
{
    if (key.size() != 1) return nullptr;
    return window::phoneKeyForShortcut(key[0], ctrl, altOrMeta, shift);
}

bool isLegendKey(const std::string& key, bool shortcutModifier)
{
    return !shortcutModifier && key.size() == 1 &&
           std::tolower(static_cast<unsigned char>(key[0])) == window::kLegendLetter;
}

bool isPanelKey(const std::string& key, bool shortcutModifier)
{
    return !shortcutModifier && key.size() == 1 && window::isPanelLetter(key[0]);
}

// Remembers the phone key under the physical key's code, because the value can change before the
// release. If Shift+8 typed "*" and Shift is let go first, the release would say "8", yet keyUp
// still answers star.
const os::PhoneKey* BrowserKeyboard::keyDown(const std::string& key, const std::string& code, bool shortcutModifier)
{
    if (shortcutModifier) return nullptr;
    const os::PhoneKey* phoneKey = phoneKeyForBrowserKey(key, code);
    // keyUp searches by code, so a press without one is answered but not remembered. Auto-repeat
    // writes to the same entry again.
    if (phoneKey != nullptr && !code.empty()) held[code] = phoneKey;
    return phoneKey;
}

// Modifiers are not asked here, so a key pressed plainly is released even if Ctrl went down
// meanwhile. Null means that no remembered press belongs to the code, as after a shortcut.
const os::PhoneKey* BrowserKeyboard::keyUp(const std::string& code)
{
    auto found = held.find(code);
    if (found == held.end()) return nullptr;
    // Copied out before the erase, which invalidates the iterator. Once erased, a second release
    // of the same code answers null.
    const os::PhoneKey* phoneKey = found->second;
    held.erase(found);
    return phoneKey;
}

}  // namespace web
