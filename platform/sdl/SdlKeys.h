// SPDX-License-Identifier: GPL-3.0-or-later
// Which phone key a desktop key or typed character stands for, and the desktop's own shortcuts.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/os/types.h"
#include "platform/window/DesktopKeys.h"

namespace desktop {

// The phone's virtual-key code of a desktop key, or nothing when the key is none of the phone's.
// Digits, star and hash are not here: they come from typed characters.
std::optional<os::WORD> phoneKeyFor(SDL_Keycode key);

// What a typed character becomes on the phone: a character message (digits) or a key press.
struct PhoneInput {
    enum Kind { Character, KeyPress } kind;
    os::WORD code;
};
std::optional<PhoneInput> phoneInputForCharacter(char character);
// The name in the key table of the phone key a typed character plays, or null.
const char* phoneKeyNameForCharacter(char character);

// The desktop's habits that play phone keys: Ctrl+Z undo (key 7), Ctrl+Y and Ctrl+Shift+Z redo
// (key 9). Answers the key's name in the key table, or null.
const char* shortcutKeyFor(SDL_Keycode key, Uint16 modifiers);

// The window's own keys: full screen and the drawn phone's legends, unless modifiers are held; the
// screenshot beside Print Screen, which many desktops take for themselves.
constexpr SDL_Keycode kFullScreenKey = SDLK_F11;
constexpr SDL_Keycode kLegendKey = window::kLegendLetter;
constexpr SDL_Keycode kScreenshotKey = SDLK_F5;

// A typed letter the side panel may take for one of its buttons (the legends' key is the window's).
bool isPanelCharacter(char character);

}  // namespace desktop
