// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys and characters that play the phone's keypad, named by the phone's key table.
#include "platform/sdl/SdlKeys.h"

#include <cctype>

#include "platform/os/keytable.h"

namespace desktop {

namespace {

struct DesktopKey {
    SDL_Keycode desktop;
    const char* phoneKey;
};

constexpr DesktopKey kDesktopKeys[] = {
    {SDLK_UP, "up"},          {SDLK_DOWN, "down"},        {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
    {SDLK_RETURN, "action"},  {SDLK_KP_ENTER, "action"},  {SDLK_SPACE, "action"},  {SDLK_F1, "soft1"},
    {SDLK_F2, "soft2"},       {SDLK_F3, "talk"},          {SDLK_F4, "end"},        {SDLK_HOME, "home"},
    {SDLK_ESCAPE, "back"},    {SDLK_BACKSPACE, "back"},   {SDLK_F8, "star"},       {SDLK_F9, "hash"},
    {SDLK_F12, "power"},
};

// Typed characters that press a key of their own (the digits arrive as their characters instead).
struct TypedKey {
    char typed;
    const char* phoneKey;
};

constexpr TypedKey kTypedKeys[] = {{'*', "star"}, {'#', "hash"}};

os::WORD codeOf(const char* phoneKey) { return os::findPhoneKey(phoneKey)->code; }

}  // namespace

std::optional<os::WORD> phoneKeyFor(SDL_Keycode key)
{
    for (const DesktopKey& entry : kDesktopKeys) {
        if (entry.desktop == key) return codeOf(entry.phoneKey);
    }
    return std::nullopt;
}

const char* phoneKeyNameForCharacter(char character)
{
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (character >= '0' && character <= '9') return kDigits[character - '0'];
    if (character == '*') return "star";
    if (character == '#') return "hash";
    return nullptr;
}

const char* shortcutKeyFor(SDL_Keycode key, Uint16 modifiers)
{
    if ((modifiers & KMOD_CTRL) == 0 || (modifiers & (KMOD_ALT | KMOD_GUI)) != 0) return nullptr;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (key == SDLK_z) return shift ? "9" : "7";
    if (key == SDLK_y && !shift) return "9";
    return nullptr;
}

std::optional<PhoneInput> phoneInputForCharacter(char character)
{
    const os::WORD typed = static_cast<unsigned char>(character);
    if (const os::PhoneKey* key = os::phoneKeyForCharacter(typed)) return PhoneInput{PhoneInput::Character, key->code};
    for (const TypedKey& entry : kTypedKeys) {
        if (entry.typed == character) return PhoneInput{PhoneInput::KeyPress, codeOf(entry.phoneKey)};
    }
    return std::nullopt;
}

bool isPanelCharacter(char character)
{
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return lower >= 'a' && lower <= 'z' && lower != static_cast<char>(kLegendKey);
}

}  // namespace desktop
