// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad's one table of buttons, and the controllers coming and going.
#include "platform/sdl/Gamepad.h"

#include "platform/os/keytable.h"

namespace desktop {

namespace {

// Translates SDL controller events into phone keys held through the window's input.
// Gamepads::handle takes each event and keeps the open controllers by joystick instance id. A
// button or stick change becomes a holdKey call with a holder number, made from the pad and the
// control, and either a key or null to let go. Pads must be added before their buttons and axes
// count, and unplugging one lets go of its controls before it is closed.
struct ButtonKey {
    SDL_GameControllerButton button;
    const char* key;
};

constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
    {SDL_CONTROLLER_BUTTON_A, "action"},         {SDL_CONTROLLER_BUTTON_B, "back"},
    {SDL_CONTROLLER_BUTTON_X, "1"},              // a card to a free cell
    {SDL_CONTROLLER_BUTTON_Y, "3"},              // a card home
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "7"},   // undo
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "9"},  // redo
    {SDL_CONTROLLER_BUTTON_START, "soft2"},      // the menu
    {SDL_CONTROLLER_BUTTON_BACK, "soft1"},
};

// Each control of each pad holds its key by itself: the buttons, then the stick's two axes.
constexpr int kControlsPerPad = 32;
// The axes are numbered just after SDL's buttons, so they cannot share a holder with a button of
// the same pad.
constexpr int kStickAcross = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kStickDown = SDL_CONTROLLER_BUTTON_MAX + 1;
constexpr int kPadSlots = (window::HOLDER_KEYBOARD_FIRST - window::HOLDER_GAMEPAD_FIRST) / kControlsPerPad;
static_assert(kStickDown < kControlsPerPad, "the controls of a pad fit its holders");

int holderOf(SDL_JoystickID id, int control)
{
    // Maps an instance id of any size onto the slots available; the unsigned cast keeps the
    // remainder from being negative. Control 3 of slot 2 gets the first gamepad holder + 2 * 32 +
    // 3 = 67.
    const int slot = static_cast<int>(static_cast<unsigned>(id) % kPadSlots);
    return window::HOLDER_GAMEPAD_FIRST + slot * kControlsPerPad + control;
}

// -1, 0 or 1, with the press and release marks apart so that a stick near a mark does not chatter.
int stickDirection(int was, int value)
{
    // From rest, 13000 gives 0 and 17000 gives 1. Once at 1, falling back to 13000 still gives 1,
    // and 11000 gives 0. A full push the other way switches sides without passing through 0.
    if (value <= -kStickPress) return -1;
    if (value >= kStickPress) return 1;
    if (was < 0 && value <= -kStickRelease) return -1;
    if (was > 0 && value >= kStickRelease) return 1;
    return 0;
}

}  // namespace

const char* phoneKeyForButton(SDL_GameControllerButton button)
{
    for (const ButtonKey& entry : kButtonKeys) {
        if (entry.button == button) return entry.key;
    }
    return nullptr;
}

Gamepads::~Gamepads() { closeAll(nullptr); }

// Each remove erases the first entry, which ends the loop. With a null input, as from the
// destructor, controllers are closed without touching any keys.
void Gamepads::closeAll(window::WindowInput* input)
{
    while (!open_.empty()) remove(open_.begin()->first, input);
}

void Gamepads::add(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    // The added event carries a device index, while the later events carry the instance id, so the
    // map is keyed by the latter.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts opens of the same controller, and remove closes it just once, so a pad already
    // open is not opened again.
    if (open_.count(id) != 0) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) open_[id] = Pad{controller};
}

void Gamepads::remove(SDL_JoystickID id, window::WindowInput* input)
{
    auto it = open_.find(id);
    if (it == open_.end()) return;
    if (input != nullptr) {
        // Lets go of every control number, held or not, since the pad can send no more release
        // events once it is gone.
        for (int control = 0; control < kControlsPerPad; ++control) input->holdKey(holderOf(id, control), nullptr, 0);
    }
    SDL_GameControllerClose(it->second.controller);
    open_.erase(it);
}

void Gamepads::moveStick(SDL_JoystickID id, Pad& pad, bool across, int value, window::WindowInput& input,
                         os::DWORD now)
{
    int& held = across ? pad.stickX : pad.stickY;
    const int direction = stickDirection(held, value);
    // A moving stick sends many events; only a change of direction goes on to holdKey.
    if (direction == held) return;
    held = direction;
    // SDL's vertical axis grows downwards, so a negative value is up.
    const char* name = direction == 0 ? nullptr : across ? (direction < 0 ? "left" : "right") : (direction < 0 ? "up" : "down");
    input.holdKey(holderOf(id, across ? kStickAcross : kStickDown), name != nullptr ? os::findPhoneKey(name) : nullptr,
                  now);
}

bool Gamepads::handle(const SDL_Event& event, window::WindowInput& input, os::DWORD now)
{
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            add(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(event.cdevice.which, &input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const char* name = phoneKeyForButton(button);
            // A button without a key, or from a pad that is not open, is still a controller event,
            // so the answer is true though nothing is held.
            if (name == nullptr || open_.count(event.cbutton.which) == 0) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            input.holdKey(holderOf(event.cbutton.which, button), down ? os::findPhoneKey(name) : nullptr, now);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = open_.find(event.caxis.which);
            if (it == open_.end()) return true;
            // Only the left stick is used; motion on other axes is taken without effect.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) moveStick(it->first, it->second, true, event.caxis.value, input, now);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) moveStick(it->first, it->second, false, event.caxis.value, input, now);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace desktop
