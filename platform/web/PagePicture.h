// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's canvas shows: the window picture of platform/window (the drawn phone around the
// display, or the bare display) at scale 1, which the browser enlarges by a whole number of device
// pixels without smoothing; and which skin and scale fit the browser window. Plain C++, so that the
// suite tries it natively.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/window/Geometry.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"
#include "platform/window/WindowPicture.h"

namespace web {

// The browser window as the page measures it, in device pixels.
struct Viewport {
    int width = 0;
    int height = 0;
};

// The skin shown: the one asked for (the address's skin=phone or skin=none), given art for the phone;
// without a choice the drawn phone where it fits at two device pixels a pixel or more, as the desktop
// decides (smaller, its keys are too small to hit and the bare display shows the game larger), else the
// bare display, whose soft keys' labels still take taps.
window::Skin pageSkin(const Viewport& viewport, std::optional<window::Skin> asked, bool haveArt);

// Device pixels a picture pixel: the largest whole number at which the picture fits, at least 1.
int pageScale(const Viewport& viewport, int pictureWidth, int pictureHeight);

// Where the solver's panel goes (none when not wanted): beside the phone or the display where it fits
// there at the scale the game has alone, as on a wide page; else where the game stays the larger,
// under it on a narrow page such as a phone's (beside when both give the same).
window::PanelPlace pagePanelPlace(const Viewport& viewport, window::Skin skin, bool wanted);

class PagePicture {
public:
    // The phone's art; without it the page shows the bare display.
    explicit PagePicture(std::shared_ptr<const window::SkinArt> art);

    // The window picture, for the window's input and for a change of skin.
    window::WindowPicture& window() { return picture; }
    void showSkin(window::Skin skin, window::PanelPlace panel = window::PanelPlace::None);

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
