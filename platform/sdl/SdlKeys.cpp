// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys and characters that play the phone's keypad: SDL's keys looked up in the one table
// of desktop keys the page shares.
#include "platform/sdl/SdlKeys.h"

#include <cctype>
#include <string>

#include "platform/os/keytable.h"
#include "platform/window/DesktopKeys.h"

namespace desktop {

namespace {

// SDL's keys as the web names their values, so that the one table of desktop keys serves the window
// as it serves the page.
struct KeyName {
    SDL_Keycode sdl;
    const char* key;
};

constexpr KeyName kKeyNames[] = {
    {SDLK_UP, "ArrowUp"},      {SDLK_DOWN, "ArrowDown"},    {SDLK_LEFT, "ArrowLeft"},  {SDLK_RIGHT, "ArrowRight"},
    {SDLK_RETURN, "Enter"},    {SDLK_KP_ENTER, "Enter"},    {SDLK_SPACE, " "},         {SDLK_TAB, "Tab"},
    {SDLK_HOME, "Home"},       {SDLK_END, "End"},           {SDLK_PAGEUP, "PageUp"},   {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_INSERT, "Insert"},   {SDLK_DELETE, "Delete"},     {SDLK_ESCAPE, "Escape"},   {SDLK_BACKSPACE, "Backspace"},
    {SDLK_F1, "F1"},           {SDLK_F2, "F2"},             {SDLK_F3, "F3"},           {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},           {SDLK_F6, "F6"},             {SDLK_F7, "F7"},           {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},           {SDLK_F10, "F10"},           {SDLK_F11, "F11"},         {SDLK_F12, "F12"},
};

const os::PhoneKey* phoneKeyPressed(SDL_Keycode key)
{
    for (const KeyName& entry : kKeyNames) {
        if (entry.sdl == key) return window::phoneKeyForDesktopKey(entry.key, false);
    }
    return nullptr;
}

const os::PhoneKey* phoneKeyTyped(char character)
{
    return window::phoneKeyForDesktopKey(std::string(1, character), true);
}

}  // namespace

std::optional<os::WORD> phoneKeyFor(SDL_Keycode key)
{
    if (const os::PhoneKey* phoneKey = phoneKeyPressed(key)) return phoneKey->code;
    return std::nullopt;
}

const char* phoneKeyNameForCharacter(char character)
{
    const os::PhoneKey* phoneKey = phoneKeyTyped(character);
    return phoneKey != nullptr ? phoneKey->name : nullptr;
}

const char* shortcutKeyFor(SDL_Keycode key, Uint16 modifiers)
{
    if (key < 0 || key > 127 || std::isalpha(static_cast<int>(key)) == 0) return nullptr;
    const os::PhoneKey* phoneKey =
        window::phoneKeyForShortcut(static_cast<char>(key), (modifiers & KMOD_CTRL) != 0,
                                    (modifiers & (KMOD_ALT | KMOD_GUI)) != 0, (modifiers & KMOD_SHIFT) != 0);
    return phoneKey != nullptr ? phoneKey->name : nullptr;
}

std::optional<PhoneInput> phoneInputForCharacter(char character)
{
    const os::PhoneKey* phoneKey = phoneKeyTyped(character);
    if (phoneKey == nullptr) return std::nullopt;
    return PhoneInput{phoneKey->isCharacter ? PhoneInput::Character : PhoneInput::KeyPress, phoneKey->code};
}

bool isPanelCharacter(char character) { return window::isPanelLetter(character); }

}  // namespace desktop
