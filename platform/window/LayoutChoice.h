// SPDX-License-Identifier: GPL-3.0-or-later
// Which layout a window, a page or a screen of a size shows by default: of the drawn phone upright,
// the drawn phone held sideways and (where their keys would be too small to hit) the bare display,
// the one that shows the display largest at a whole scale, with the side panel in the form that fits
// beside or under it where it costs the display nothing; what was asked for is kept.
#pragma once

#include <optional>
#include <string>

#include "platform/os/panel.h"
#include "platform/window/WindowLayout.h"

namespace window {

// Room a desktop window's title bar and frame take from the screen's height, which cannot be told
// before the window exists.
constexpr int WINDOW_FRAME_ALLOWANCE = 48;

struct LayoutWish {
    std::optional<Skin> skin;   // asked for; none: the one that fits best
    int scale = 0;              // asked for; 0: the largest that fits
    std::optional<bool> panel;  // asked for; none: where it costs the display no scale
    bool haveArt = true;        // without the phones' art only the bare display shows
    int frameHeight = 0;        // what a window's frame takes of the screen's height
};

struct LayoutChoice {
    Skin skin = Skin::None;
    int scale = 1;
    std::optional<os::PanelForm> panel;
    std::string note;  // for the user, when the scale asked for is larger than the room holds
};

// The layout for a room of width x height pixels (a screen's usable area, a window, a page).
LayoutChoice chooseLayout(const LayoutWish& wish, int width, int height);
WindowLayout layoutOf(const LayoutChoice& choice);

// The largest whole scale at which the bare display fits the room, however large: what the default
// layout's display is measured against.
int bareDisplayScale(int width, int height, int frameHeight = 0);

}  // namespace window
