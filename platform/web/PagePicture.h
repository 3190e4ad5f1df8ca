// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's canvas shows: the window picture of platform/window (the drawn phone around the
// display, or the bare display) at scale 1, which the browser enlarges by a whole number of device
// pixels without smoothing; and which layout fits the browser window. Plain C++, so that the suite
// tries it natively.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/window/Geometry.h"
#include "platform/window/LayoutChoice.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"
#include "platform/window/WindowPicture.h"

namespace web {

// The browser window as the page measures it, in device pixels.
struct Viewport {
    int width = 0;
    int height = 0;
};

// The layout the page shows, fitted to the browser window as the desktop fits its window: the skin
// asked for (the address's skin=phone, landscape or none), given art for a phone; without a choice the
// drawn phone, upright or sideways, that shows the display largest at a whole number of device pixels
// a pixel (the bare display where a phone's keys would be smaller than two device pixels a pixel, too
// small to hit); the panel in the form that fits, when the page shows one. Its scale is the device
// pixels a picture pixel.
window::LayoutChoice pageLayout(const Viewport& viewport, std::optional<window::Skin> asked, bool haveArt,
                                std::optional<bool> panel = false);

class PagePicture {
public:
    // The phone's art; without it the page shows the bare display.
    explicit PagePicture(std::shared_ptr<const window::SkinArt> art);

    // The window picture, for the window's input and for a change of skin.
    window::WindowPicture& window() { return picture; }
    // The layout's skin and panel (the browser enlarges the picture by the layout's scale).
    void showLayout(const window::LayoutChoice& layout);
    void showSkin(window::Skin skin);

    // Brings the picture up to date with the display's 5-6-5 pixels (row after row) and answers the
    // part painted anew, empty when nothing changed, so that an idle game costs the page no drawing.
    window::Rect update(const uint16_t* display);

    int width() const { return picture.width(); }
    int height() const { return picture.height(); }
    // width x height opaque RGBA pixels, as a canvas takes them; current where update said.
    const uint8_t* rgba() const { return pixels.data(); }

private:
    window::WindowPicture picture;
    std::vector<uint8_t> pixels;
};

}  // namespace web
