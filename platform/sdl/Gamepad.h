// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads through SDL's game controller support, plugged in and out while the game runs: their
// buttons and left stick hold phone keys through the window's input, which repeats them while held.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/os/types.h"
#include "platform/window/WindowInput.h"

namespace desktop {

// The phone key (its name in the key table) a button plays, or null for a button without one.
const char* phoneKeyForButton(SDL_GameControllerButton button);

// The stick pushed this far (of 32767) holds its direction; let back under the lower mark, it lets go.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 12000;

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the controllers' events (added, removed, buttons, axes); answers whether the event was one.
    bool handle(const SDL_Event& event, window::WindowInput& input, os::DWORD now);
    int count() const { return static_cast<int>(open_.size()); }
    void closeAll(window::WindowInput* input);

private:
    struct Pad {
        SDL_GameController* controller;
        int stickX = 0;  // -1, 0 or 1: the direction held
        int stickY = 0;
    };
    void add(int deviceIndex);
    void remove(SDL_JoystickID id, window::WindowInput* input);
    void moveStick(SDL_JoystickID id, Pad& pad, bool across, int value, window::WindowInput& input, os::DWORD now);

    std::map<SDL_JoystickID, Pad> open_;
};

}  // namespace desktop
