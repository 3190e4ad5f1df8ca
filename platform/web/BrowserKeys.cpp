// SPDX-License-Identifier: GPL-3.0-or-later
// The table of browser keys that play the phone's keypad: the same keys as the desktop window's.
#include "platform/web/BrowserKeys.h"

#include <cctype>

namespace web {

namespace {

struct BrowserKeyName {
    const char* browser;
    const char* phone;  // the key table's name
};

// KeyboardEvent.key values.
constexpr BrowserKeyName kKeyValues[] = {
    {"ArrowUp", "up"},     {"ArrowDown", "down"}, {"ArrowLeft", "left"},   {"ArrowRight", "right"},
    {"Enter", "action"},   {" ", "action"},       {"F1", "soft1"},         {"F2", "soft2"},
    {"F3", "talk"},        {"F4", "end"},         {"Home", "home"},        {"Escape", "back"},
    {"Backspace", "back"}, {"F8", "star"},        {"F9", "hash"},          {"F12", "power"},
    {"*", "star"},         {"#", "hash"},         {"0", "0"},              {"1", "1"},
    {"2", "2"},            {"3", "3"},            {"4", "4"},              {"5", "5"},
    {"6", "6"},            {"7", "7"},            {"8", "8"},              {"9", "9"},
};

// KeyboardEvent.code values, asked only when the key's value names nothing.
constexpr BrowserKeyName kKeyCodes[] = {
    {"ArrowUp", "up"},        {"ArrowDown", "down"},     {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"Enter", "action"},      {"NumpadEnter", "action"}, {"Space", "action"},   {"Escape", "back"},
    {"NumpadMultiply", "star"},
    {"Digit0", "0"},  {"Digit1", "1"},  {"Digit2", "2"},  {"Digit3", "3"},  {"Digit4", "4"},
    {"Digit5", "5"},  {"Digit6", "6"},  {"Digit7", "7"},  {"Digit8", "8"},  {"Digit9", "9"},
    {"Numpad0", "0"}, {"Numpad1", "1"}, {"Numpad2", "2"}, {"Numpad3", "3"}, {"Numpad4", "4"},
    {"Numpad5", "5"}, {"Numpad6", "6"}, {"Numpad7", "7"}, {"Numpad8", "8"}, {"Numpad9", "9"},
};

template <size_t N>
const os::PhoneKey* lookUp(const BrowserKeyName (&table)[N], const std::string& name)
{
    for (const BrowserKeyName& entry : table) {
        if (name == entry.browser) return os::findPhoneKey(entry.phone);
    }
    return nullptr;
}

// Values that only say that the key's meaning is not known here.
bool saysNothing(const std::string& key) { return key.empty() || key == "Unidentified" || key == "Process"; }

}  // namespace

const os::PhoneKey* phoneKeyForBrowserKey(const std::string& key, const std::string& code)
{
    if (!saysNothing(key)) return lookUp(kKeyValues, key);
    return lookUp(kKeyCodes, code);
}

const os::PhoneKey* phoneKeyForShortcut(const std::string& key, bool ctrl, bool altOrMeta, bool shift)
{
    if (!ctrl || altOrMeta) return nullptr;
    if (key == "z" || key == "Z") return os::findPhoneKey(shift ? "9" : "7");
    if ((key == "y" || key == "Y") && !shift) return os::findPhoneKey("9");
    return nullptr;
}

bool isLegendKey(const std::string& key, bool shortcutModifier) { return !shortcutModifier && (key == "l" || key == "L"); }

bool isPanelKey(const std::string& key, bool shortcutModifier)
{
    if (shortcutModifier || key.size() != 1 || isLegendKey(key, false)) return false;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return lower >= 'a' && lower <= 'z';
}

const os::PhoneKey* BrowserKeyboard::keyDown(const std::string& key, const std::string& code, bool shortcutModifier)
{
    if (shortcutModifier) return nullptr;
    const os::PhoneKey* phoneKey = phoneKeyForBrowserKey(key, code);
    if (phoneKey != nullptr && !code.empty()) held[code] = phoneKey;
    return phoneKey;
}

const os::PhoneKey* BrowserKeyboard::keyUp(const std::string& code)
{
    auto found = held.find(code);
    if (found == held.end()) return nullptr;
    const os::PhoneKey* phoneKey = found->second;
    held.erase(found);
    return phoneKey;
}

}  // namespace web
