// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys and typed characters that play the phone's keypad.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <string>

#include "platform/os/keys.h"
#include "platform/os/keytable.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/window/SkinLayout.h"

using desktop::PhoneInput;
using desktop::phoneInputForCharacter;
using desktop::phoneKeyFor;

namespace {

// Checks how the desktop keyboard reaches the phone's keypad, by calling the mapping functions
// directly with no state shared between tests. A keycode goes through phoneKeyFor to a phone key
// code, a typed character through phoneInputForCharacter to a character message or a key press,
// and a Ctrl combination through shortcutKeyFor to a phone key name. One physical press can give
// both a key event and a text event, so the first two routes must not both answer for the same
// key. The last test ties the keycodes to the skin's legends and the phone key table, so those
// have to change together.
struct KeyCase {
    SDL_Keycode desktop;
    os::WORD phone;
};

// The mapping is many to one: Return, keypad Enter and Space share 0x0D, and Escape and Backspace
// share 0x1B. It therefore cannot be turned round to find the desktop key of a phone key.
constexpr KeyCase kKeyCases[] = {
    {SDLK_UP, 0x26},       {SDLK_DOWN, 0x28},     {SDLK_LEFT, 0x25},   {SDLK_RIGHT, 0x27},
    {SDLK_RETURN, 0x0D},   {SDLK_KP_ENTER, 0x0D}, {SDLK_SPACE, 0x0D},  {SDLK_F1, 0x70},
    {SDLK_F2, 0x71},       {SDLK_F3, 0x72},       {SDLK_F4, 0x73},     {SDLK_HOME, 0x5B},
    {SDLK_ESCAPE, 0x1B},   {SDLK_BACKSPACE, 0x1B}, {SDLK_F8, 0x77},    {SDLK_F9, 0x78},
    {SDLK_F12, 0xDF},
};

TEST(DesktopKeys, EachDesktopKeyPlaysItsPhoneKey)
{
    for (const KeyCase& entry : kKeyCases) {
        SCOPED_TRACE(SDL_GetKeyName(entry.desktop));
        // Reading an empty optional is undefined, so a missing key has to end the test before the
        // next line.
        ASSERT_TRUE(phoneKeyFor(entry.desktop).has_value());
        EXPECT_EQ(*phoneKeyFor(entry.desktop), entry.phone);
    }
}

TEST(DesktopKeys, DigitsAndOtherKeysAreNoPhoneKeys)
{
    // Digits must come from typed characters only, or keypad digits and a held key would count twice.
    for (SDL_Keycode key : {SDLK_0, SDLK_5, SDLK_KP_5, SDLK_KP_MULTIPLY, SDLK_a, SDLK_PRINTSCREEN, SDLK_F5,
                            SDLK_TAB, SDLK_LCTRL}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        // Keypad multiply belongs here too: its '*' arrives as a typed character and presses star
        // from there.
        EXPECT_FALSE(phoneKeyFor(key).has_value());
    }
}

TEST(DesktopKeys, DigitCharactersBecomeCharacterMessages)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::optional<PhoneInput> input = phoneInputForCharacter(digit);
        ASSERT_TRUE(input.has_value()) << digit;
        EXPECT_EQ(input->kind, PhoneInput::Character);
        // The code is the character's own value, so '7' gives 0x37 and not 7.
        EXPECT_EQ(input->code, os::WORD(digit));
    }
}

TEST(DesktopKeys, StarAndHashCharactersPressTheirKeys)
{
    std::optional<PhoneInput> star = phoneInputForCharacter('*');
    std::optional<PhoneInput> hash = phoneInputForCharacter('#');
    // Unlike digits, these two become key presses, with a key code in place of the character's
    // value.
    ASSERT_TRUE(star && hash);
    EXPECT_EQ(star->kind, PhoneInput::KeyPress);
    EXPECT_EQ(star->code, os::VK_TSTAR);
    EXPECT_EQ(hash->kind, PhoneInput::KeyPress);
    EXPECT_EQ(hash->code, os::VK_TPOUND);
}

TEST(DesktopKeys, OtherCharactersMeanNothing)
{
    // Space and newline must give nothing here because their keys already act through phoneKeyFor,
    // and would otherwise count twice. '\xC3' is the first byte of a two-byte UTF-8 letter, and is
    // negative where char is signed.
    for (char character : {' ', 'a', '+', '\n', '\xC3'}) EXPECT_FALSE(phoneInputForCharacter(character)) << int(character);
}

TEST(DesktopKeys, CtrlZUndoesAndCtrlYOrCtrlShiftZRedoes)
{
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        const char* phoneKey;  // null: no shortcut
    };
    // Either Ctrl key will do. Shift turns Ctrl+Z from "7" into "9", but takes the shortcut away
    // from Ctrl+Y, and adding Alt takes it away from Ctrl+Z.
    const Case cases[] = {
        {SDLK_z, KMOD_LCTRL, "7"},           {SDLK_z, KMOD_RCTRL, "7"},
        {SDLK_y, KMOD_LCTRL, "9"},           {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, "9"},
        {SDLK_z, 0, nullptr},                {SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, nullptr},
        {SDLK_z, KMOD_LCTRL | KMOD_LALT, nullptr}, {SDLK_x, KMOD_LCTRL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " with " + std::to_string(c.modifiers));
        const char* key = desktop::shortcutKeyFor(c.key, c.modifiers);
        if (c.phoneKey == nullptr) {
            EXPECT_EQ(key, nullptr);
        } else {
            ASSERT_NE(key, nullptr);
            EXPECT_STREQ(key, c.phoneKey);
        }
    }
}

TEST(DesktopKeys, TypedCharactersNameTheKeysTheyLight)
{
    // The result is a key's name and not the typed text: '*' gives "star". A character without a
    // key gives null, so callers have to check before using it.
    EXPECT_STREQ(desktop::phoneKeyNameForCharacter('0'), "0");
    EXPECT_STREQ(desktop::phoneKeyNameForCharacter('9'), "9");
    EXPECT_STREQ(desktop::phoneKeyNameForCharacter('*'), "star");
    EXPECT_STREQ(desktop::phoneKeyNameForCharacter('#'), "hash");
    EXPECT_EQ(desktop::phoneKeyNameForCharacter('a'), nullptr);
    // The window's own keys are none of the phone's.
    EXPECT_FALSE(phoneKeyFor(desktop::kFullScreenKey).has_value());
    // If a key were in both sets, one press would act on the window and on the phone at once.
    EXPECT_FALSE(phoneKeyFor(desktop::kLegendKey).has_value());
}

// Each legend on the drawn phone names a desktop key that plays that phone key.
TEST(DesktopKeys, TheDrawnLegendsNameTheKeysThatPlayThem)
{
    struct Legend {
        const char* legend;
        SDL_Keycode desktop;
    };
    // Written out separately from the skin, so a new legend in SKIN_KEYS needs a row here, or the
    // search below finds nothing and the test stops.
    const Legend names[] = {
        {"F1", SDLK_F1},       {"F2", SDLK_F2},     {"F3", SDLK_F3},      {"F4", SDLK_F4},   {"F8", SDLK_F8},
        {"F9", SDLK_F9},       {"F12", SDLK_F12},   {"HOME", SDLK_HOME},  {"ESC", SDLK_ESCAPE},
        {"ENTER", SDLK_RETURN}, {"UP", SDLK_UP},    {"DOWN", SDLK_DOWN},  {"LEFT", SDLK_LEFT}, {"RIGHT", SDLK_RIGHT},
    };
    for (const window::SkinKey& k : window::SKIN_KEYS) {
        if (k.legend[0] == '\0') {
            EXPECT_TRUE(os::findPhoneKey(k.name)->isCharacter) << k.name << ": only a digit is its own legend";
            continue;
        }
        SCOPED_TRACE(k.legend);
        const Legend* found = nullptr;
        for (const Legend& n : names) {
            // The loop variable is a reference, so this address points into the names array and
            // stays valid after the loop.
            if (std::string(n.legend) == k.legend) found = &n;
        }
        ASSERT_NE(found, nullptr) << "a legend of no desktop key";
        ASSERT_TRUE(phoneKeyFor(found->desktop).has_value());
        // Compares two independent routes to one code: from the desktop key through phoneKeyFor,
        // and from the skin key's name through the phone key table.
        EXPECT_EQ(*phoneKeyFor(found->desktop), os::findPhoneKey(k.name)->code) << k.name;
    }
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
