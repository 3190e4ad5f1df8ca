// The table of desktop keys and characters that play the phone's keypad.
#include "platform/sdl/SdlKeys.h"

#include "platform/os/keys.h"

namespace desktop {

namespace {

struct DesktopKey {
    SDL_Keycode desktop;
    os::WORD phone;
};

constexpr DesktopKey kDesktopKeys[] = {
    {SDLK_UP, os::VK_UP},           {SDLK_DOWN, os::VK_DOWN},
    {SDLK_LEFT, os::VK_LEFT},       {SDLK_RIGHT, os::VK_RIGHT},
    {SDLK_RETURN, os::VK_TACTION},  {SDLK_KP_ENTER, os::VK_TACTION},
    {SDLK_SPACE, os::VK_TACTION},   {SDLK_F1, os::VK_TSOFT1},
    {SDLK_F2, os::VK_TSOFT2},       {SDLK_F3, os::VK_TTALK},
    {SDLK_F4, os::VK_TEND},         {SDLK_HOME, os::VK_THOME},
    {SDLK_ESCAPE, os::VK_TBACK},    {SDLK_BACKSPACE, os::VK_TBACK},
    {SDLK_F8, os::VK_TSTAR},        {SDLK_F9, os::VK_TPOUND},
    {SDLK_F12, os::VK_OFF},
};

}  // namespace

std::optional<os::WORD> phoneKeyFor(SDL_Keycode key)
{
    for (const DesktopKey& entry : kDesktopKeys) {
        if (entry.desktop == key) return entry.phone;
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
    if (character >= '0' && character <= '9') return PhoneInput{PhoneInput::Character, os::WORD(character)};
    if (character == '*') return PhoneInput{PhoneInput::KeyPress, os::VK_TSTAR};
    if (character == '#') return PhoneInput{PhoneInput::KeyPress, os::VK_TPOUND};
    return std::nullopt;
}

}  // namespace desktop
