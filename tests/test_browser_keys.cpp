// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's key events that play the phone's keypad, and the keys they release.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/keytable.h"
#include "platform/web/BrowserKeys.h"

using web::BrowserKeyboard;
using web::phoneKeyForBrowserKey;

namespace {

// Two functions turn a browser key event into one of the phone's keys: phoneKeyForBrowserKey for
// plain keys and phoneKeyForShortcut for Ctrl with a letter. An event has a value, what the key
// types, and a code, where it sits; the value decides first and the code only when the value says
// nothing. BrowserKeyboard adds memory: keyDown notes the phone key under the code, and keyUp
// gives that same key back once. The table below serves two tests, one for each single answer and
// one for reaching the whole keypad.
struct BrowserKeyCase {
    const char* key;
    const char* code;
    const char* phoneKey;  // null: none of the phone's keys
};

constexpr BrowserKeyCase kCases[] = {
    // The desktop window's keys, by their value.
    {"ArrowUp", "ArrowUp", "up"}, {"ArrowDown", "ArrowDown", "down"}, {"ArrowLeft", "ArrowLeft", "left"},
    {"ArrowRight", "ArrowRight", "right"}, {"Enter", "Enter", "action"}, {"Enter", "NumpadEnter", "action"},
    {" ", "Space", "action"}, {"F1", "F1", "soft1"}, {"F2", "F2", "soft2"}, {"F3", "F3", "talk"},
    {"F4", "F4", "end"}, {"Home", "Home", "home"}, {"Escape", "Escape", "back"},
    {"Backspace", "Backspace", "back"}, {"F8", "F8", "star"}, {"F9", "F9", "hash"}, {"F12", "F12", "power"},
    // Characters: whatever key types them, on any layout.
    {"7", "Digit7", "7"}, {"0", "Numpad0", "0"}, {"*", "Digit8", "star"}, {"*", "NumpadMultiply", "star"},
    {"#", "Digit3", "hash"}, {"#", "Backslash", "hash"},
    // The value decides over the place: a French layout's top row types symbols, a keypad without
    // Num Lock moves.
    {"&", "Digit1", nullptr}, {"ArrowUp", "Numpad8", "up"}, {"End", "Numpad1", nullptr},
    // The place decides when the value says nothing.
    {"Process", "Digit5", "5"}, {"Unidentified", "Space", "action"}, {"", "Numpad9", "9"},
    {"Unidentified", "KeyA", nullptr},
    // None of the phone's.
    {"a", "KeyA", nullptr}, {"Tab", "Tab", nullptr}, {"F5", "F5", nullptr}, {"Shift", "ShiftLeft", nullptr},
    {"Dead", "Quote", nullptr}, {"PrintScreen", "PrintScreen", nullptr},
};

TEST(BrowserKeys, EachKeyEventPlaysItsPhoneKey)
{
    for (const BrowserKeyCase& entry : kCases) {
        SCOPED_TRACE(std::string("key '") + entry.key + "' code " + entry.code);
        const os::PhoneKey* phoneKey = phoneKeyForBrowserKey(entry.key, entry.code);
        if (entry.phoneKey == nullptr) {
            // The name is read only when the check fails, and then the pointer is not null.
            EXPECT_EQ(phoneKey, nullptr) << phoneKey->name;
        } else {
            ASSERT_NE(phoneKey, nullptr);
            // Compares pointers: both lookups must end at the same entry of the phone's key table,
            // not merely at equal names.
            EXPECT_EQ(phoneKey, os::findPhoneKey(entry.phoneKey));
        }
    }
}

TEST(BrowserKeys, DigitsByTheirCharacterOrTheirPlace)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string name(1, digit);
        const os::PhoneKey* expected = os::findPhoneKey(name);
        EXPECT_EQ(phoneKeyForBrowserKey(name, "Digit" + name), expected) << digit;
        EXPECT_EQ(phoneKeyForBrowserKey(name, "Numpad" + name), expected) << digit;
        // The value says nothing here, so the digit has to come from the code.
        EXPECT_EQ(phoneKeyForBrowserKey("Unidentified", "Numpad" + name), expected) << digit;
    }
}

TEST(BrowserKeys, EveryPhoneKeyCanBeTyped)
{
    // One flag per entry of the phone's key table, so the table may not grow beyond 32 keys
    // without this array.
    bool typed[32] = {};
    for (const BrowserKeyCase& entry : kCases) {
        if (const os::PhoneKey* phoneKey = phoneKeyForBrowserKey(entry.key, entry.code)) {
            // The pointer returned lies inside the array phoneKeys() points to, so the difference
            // is the key's index.
            typed[phoneKey - os::phoneKeys()] = true;
        }
    }
    // The table types only some of the digits; the test above shows that each one can be typed, so
    // all ten are marked here.
    for (char digit = '0'; digit <= '9'; ++digit) typed[os::findPhoneKey(std::string(1, digit)) - os::phoneKeys()] = true;
    for (int i = 0; i < os::phoneKeyCount(); ++i) EXPECT_TRUE(typed[i]) << os::phoneKeys()[i].name;
}

TEST(BrowserKeys, AKeyComesUpAsTheKeyItWentDownAs)
{
    BrowserKeyboard keyboard;
    // Shift+8 is the star; Shift let go first, the same key comes up as "8".
    EXPECT_EQ(keyboard.keyDown("*", "Digit8", false), os::findPhoneKey("star"));
    // A repeated keyDown answers with the key again, but does not count as a second press: one
    // keyUp releases it.
    EXPECT_EQ(keyboard.keyDown("*", "Digit8", false), os::findPhoneKey("star")) << "a held key repeats";
    // keyUp takes the code alone, because the value may have changed since the key went down.
    // Looked up afresh, "8" would release a key that was never pressed and leave the star down.
    EXPECT_EQ(keyboard.keyUp("Digit8"), os::findPhoneKey("star"));
    EXPECT_EQ(keyboard.keyUp("Digit8"), nullptr) << "released once";
    // Two keys for one phone key are held apart.
    keyboard.keyDown("Enter", "Enter", false);
    keyboard.keyDown(" ", "Space", false);
    // The keys are remembered by code, so letting go of Space does not use up what was noted for
    // Enter.
    EXPECT_EQ(keyboard.keyUp("Space"), os::findPhoneKey("action"));
    EXPECT_EQ(keyboard.keyUp("Enter"), os::findPhoneKey("action"));
}

TEST(BrowserKeys, CtrlZAndCtrlYUndoAndRedoAsOnTheDesktop)
{
    struct Case {
        const char* key;
        bool ctrl, altOrMeta, shift;
        const char* phoneKey;  // null: the browser's
    };
    // Ctrl+Z plays 7, Ctrl+Shift+Z and Ctrl+Y play 9. Shift changes the meaning of Z but rules out
    // Y, and without Ctrl, or with Alt or Meta added, the event stays with the browser.
    const Case cases[] = {
        {"z", true, false, false, "7"}, {"Z", true, false, true, "9"}, {"y", true, false, false, "9"},
        {"Y", true, false, true, nullptr}, {"z", false, false, false, nullptr}, {"z", true, true, false, nullptr},
        {"r", true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.ctrl ? " ctrl" : "") + (c.altOrMeta ? " alt" : "") + (c.shift ? " shift" : ""));
        EXPECT_EQ(web::phoneKeyForShortcut(c.key, c.ctrl, c.altOrMeta, c.shift),
                  c.phoneKey != nullptr ? os::findPhoneKey(c.phoneKey) : nullptr);
    }
}

TEST(BrowserKeys, LShowsAndHidesTheLegendsUnlessAShortcut)
{
    EXPECT_TRUE(web::isLegendKey("l", false));
    EXPECT_TRUE(web::isLegendKey("L", false)) << "with Shift or Caps Lock";
    EXPECT_FALSE(web::isLegendKey("l", true)) << "Ctrl+L is the browser's address bar";
    EXPECT_FALSE(web::isLegendKey("Unidentified", false));
    // The legend key must not play a phone key as well, or one press would do two things.
    EXPECT_EQ(phoneKeyForBrowserKey("l", "KeyL"), nullptr) << "none of the phone's keys";
}

TEST(BrowserKeys, TheLettersButLAreThePanelsUnlessAShortcut)
{
    // Either case counts as a letter.
    for (const char* key : {"h", "S", "r", "w", "z"}) EXPECT_TRUE(web::isPanelKey(key, false)) << key;
    // L is kept for the legends. The last entry is a letter outside ASCII, two bytes in UTF-8, and
    // is not taken.
    for (const char* key : {"l", "L", "1", "Enter", "F1", "\xc3\xa9"}) EXPECT_FALSE(web::isPanelKey(key, false)) << key;
    EXPECT_FALSE(web::isPanelKey("h", true)) << "Ctrl+H is the browser's history";
}

TEST(BrowserKeys, ShortcutsAndLostFocusLeaveNothingHeld)
{
    BrowserKeyboard keyboard;
    // Ctrl+R reloads, Alt+Left goes back: the browser's, not the phone's.
    EXPECT_EQ(keyboard.keyDown("r", "KeyR", true), nullptr);
    // The same arrow without the shortcut flag is a phone key, so it is the flag that makes the
    // answer null.
    EXPECT_EQ(keyboard.keyDown("ArrowLeft", "ArrowLeft", true), nullptr);
    // The press was not noted, so its release gives nothing either; the phone would otherwise see
    // a key come up that never went down.
    EXPECT_EQ(keyboard.keyUp("ArrowLeft"), nullptr);
    EXPECT_EQ(keyboard.keyUp("KeyA"), nullptr) << "a key that went down elsewhere";
    keyboard.keyDown("ArrowLeft", "ArrowLeft", false);
    // After the focus is lost the browser may not report the release. Forgetting the held keys
    // means a late keyUp finds nothing to give back.
    keyboard.forgetHeldKeys();
    EXPECT_EQ(keyboard.keyUp("ArrowLeft"), nullptr);
}

}  // namespace
