// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop backend of the emulated phone: a real window, keys, mouse, gamepads, sound and message
// boxes through SDL2.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/os/backend.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"

struct DesktopOptions {
    int scale = 0;                     // 0: the largest whole number that fits the screen, at most 4
    std::optional<window::Skin> skin;  // none given: the phone when the screen has room for it at scale 2 or more
    std::shared_ptr<const window::SkinArt> art;  // the phone's pictures; without them the bare display
    std::optional<bool> panel;         // none given: the side panel when the screen has room for it
    std::string deviceRoot;
    bool legends = true;               // the drawn keys' legends at the start
    // Told each time the player shows or hides the legends, so that the choice can be kept.
    std::function<void(bool shown)> legendsChanged;
};

// Answers null with a one-line reason in *error when there is no display to open.
std::unique_ptr<os::Backend> makeDesktopBackend(const DesktopOptions& options, std::string* error);

namespace desktop {

// The skin and scale the window opens with, for a usable screen area of the given size.
struct WindowChoice {
    window::Skin skin;
    int scale;
    std::string note;  // for the user, when the scale asked for is larger than the screen holds
    bool panel = false;
};
WindowChoice chooseWindow(const DesktopOptions& options, int usableWidth, int usableHeight);

}  // namespace desktop
