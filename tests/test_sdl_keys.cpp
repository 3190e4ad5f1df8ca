// The desktop keys and typed characters that play the phone's keypad.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include "platform/os/keys.h"
#include "platform/sdl/SdlKeys.h"

using desktop::PhoneInput;
using desktop::phoneInputForCharacter;
using desktop::phoneKeyFor;

namespace {

struct KeyCase {
    SDL_Keycode desktop;
    os::WORD phone;
};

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
        EXPECT_FALSE(phoneKeyFor(key).has_value());
    }
}

TEST(DesktopKeys, DigitCharactersBecomeCharacterMessages)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::optional<PhoneInput> input = phoneInputForCharacter(digit);
        ASSERT_TRUE(input.has_value()) << digit;
        EXPECT_EQ(input->kind, PhoneInput::Character);
        EXPECT_EQ(input->code, os::WORD(digit));
    }
}

TEST(DesktopKeys, StarAndHashCharactersPressTheirKeys)
{
    std::optional<PhoneInput> star = phoneInputForCharacter('*');
    std::optional<PhoneInput> hash = phoneInputForCharacter('#');
    ASSERT_TRUE(star && hash);
    EXPECT_EQ(star->kind, PhoneInput::KeyPress);
    EXPECT_EQ(star->code, os::VK_TSTAR);
    EXPECT_EQ(hash->kind, PhoneInput::KeyPress);
    EXPECT_EQ(hash->code, os::VK_TPOUND);
}

TEST(DesktopKeys, OtherCharactersMeanNothing)
{
    for (char character : {' ', 'a', '+', '\n', '\xC3'}) EXPECT_FALSE(phoneInputForCharacter(character)) << int(character);
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
