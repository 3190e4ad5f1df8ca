// Which phone key a desktop key or typed character stands for.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/os/types.h"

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

}  // namespace desktop
