// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys of the phone's keypad and the desktop's shortcuts.
#include "platform/window/DesktopKeys.h"

#include <cctype>
#include <iterator>

namespace window {

namespace {

// Turns desktop key values into phone keys through one table, which both lookups scan for an
// exact, case-sensitive match before os::findPhoneKey resolves the phone key's name. The Ctrl
// shortcuts and the panel's letters bypass the table: each is decided from a single character,
// folded to lower case first.
constexpr DesktopKey kDesktopKeys[] = {
    {"ArrowUp", "up", false},      {"ArrowDown", "down", false},  {"ArrowLeft", "left", false},
    {"ArrowRight", "right", false}, {"Enter", "action", false},   {" ", "action", false},
    {"F1", "soft1", false},        {"F2", "soft2", false},        {"F3", "talk", false},
    {"F4", "end", false},          {"Home", "home", false},       {"Escape", "back", false},
    {"Backspace", "back", false},  {"F8", "star", false},         {"F9", "hash", false},
    {"F12", "power", false},       {"*", "star", true},           {"#", "hash", true},
    {"0", "0", true},              {"1", "1", true},              {"2", "2", true},
    {"3", "3", true},              {"4", "4", true},              {"5", "5", true},
    {"6", "6", true},              {"7", "7", true},              {"8", "8", true},
    {"9", "9", true},
};

}  // namespace

const DesktopKey* desktopKeys() { return kDesktopKeys; }
int desktopKeyCount() { return static_cast<int>(std::size(kDesktopKeys)); }

const os::PhoneKey* phoneKeyForDesktopKey(const std::string& key)
{
    for (const DesktopKey& entry : kDesktopKeys) {
        if (key == entry.key) return os::findPhoneKey(entry.phoneKey);
    }
    return nullptr;
}

// The flag must match too, so a key reported both as a press and as a character plays once: "5"
// gives its phone key when typed is true and null when false.
const os::PhoneKey* phoneKeyForDesktopKey(const std::string& key, bool typed)
{
    for (const DesktopKey& entry : kDesktopKeys) {
        if (entry.typed == typed && key == entry.key) return os::findPhoneKey(entry.phoneKey);
    }
    return nullptr;
}

const os::PhoneKey* phoneKeyForShortcut(char letter, bool ctrl, bool altOrMeta, bool shift)
{
    if (!ctrl || altOrMeta) return nullptr;
    // The cast matters where char is signed: std::tolower is undefined for negative values other
    // than EOF.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lower == 'z') return os::findPhoneKey(shift ? "9" : "7");
    // Ctrl+Shift+Y is no shortcut and falls through to null.
    if (lower == 'y' && !shift) return os::findPhoneKey("9");
    return nullptr;
}

bool isPanelLetter(char letter)
{
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // 'Q' passes as 'q'; 'L' and '5' do not.
    return lower >= 'a' && lower <= 'z' && lower != kLegendLetter;
}

}  // namespace window
