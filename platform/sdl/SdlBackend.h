// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop backend of the emulated phone: a real window, keys, mouse, gamepads, sound and message
// boxes through SDL2.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/os/backend.h"
#include "platform/window/LayoutChoice.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"

struct DesktopOptions {
    int scale = 0;                     // 0: the largest whole number that fits the screen
    std::optional<window::Skin> skin;  // none given: the layout that shows the display largest (LayoutChoice.h)
    std::shared_ptr<const window::SkinArt> art;  // the phones' pictures; without them the bare display
    std::optional<bool> panel;         // none given: the side panel where it costs the display nothing
    std::string deviceRoot;
    bool legends = true;               // the drawn keys' legends at the start
    // Told each time the player shows or hides the legends, so that the choice can be kept.
    std::function<void(bool shown)> legendsChanged;
};

// Answers null with a one-line reason in *error when there is no display to open.
std::unique_ptr<os::Backend> makeDesktopBackend(const DesktopOptions& options, std::string* error);

namespace desktop {

// The layout the window opens with, for a usable screen area of the given size (the window's frame
// left room); and what its layouts are chosen by.
using WindowChoice = window::LayoutChoice;
WindowChoice chooseWindow(const DesktopOptions& options, int usableWidth, int usableHeight);
window::LayoutWish layoutWish(const DesktopOptions& options);

}  // namespace desktop
