// SPDX-License-Identifier: GPL-3.0-or-later
// The page's picture: the window picture's changed part turned from 0xFFRRGGBB into RGBA bytes, and
// the fitting of the layout to the browser window.
#include "platform/web/PagePicture.h"

#include <algorithm>

namespace web {

window::LayoutChoice pageLayout(const Viewport& viewport, std::optional<window::Skin> asked, bool haveArt,
                                std::optional<bool> panel)
{
    window::LayoutWish wish;
    wish.skin = asked;
    wish.haveArt = haveArt;
    wish.panel = panel;
    return window::chooseLayout(wish, viewport.width, viewport.height);
}

PagePicture::PagePicture(std::shared_ptr<const window::SkinArt> art)
{
    picture.setArt(std::move(art));
    showSkin(window::Skin::Phone);
}

void PagePicture::showLayout(const window::LayoutChoice& layout)
{
    // The browser enlarges the picture: it is painted at scale 1, which keeps each frame's work small.
    picture.configure(1, layout.skin, layout.panel);
    pixels.assign(size_t(picture.width()) * picture.height() * 4, 0);
}

void PagePicture::showSkin(window::Skin skin)
{
    window::LayoutChoice layout;
    layout.skin = skin;
    showLayout(layout);
}

window::Rect PagePicture::update(const uint16_t* display)
{
    const window::Rect changed = picture.update(display);
    const int w = picture.width();
    const uint32_t* argb = picture.pixels();
    for (int y = changed.y; y < changed.bottom(); ++y) {
        for (int x = changed.x; x < changed.right(); ++x) {
            const uint32_t colour = argb[size_t(y) * w + x];
            uint8_t* out = &pixels[(size_t(y) * w + x) * 4];
            out[0] = static_cast<uint8_t>(colour >> 16);
            out[1] = static_cast<uint8_t>(colour >> 8);
            out[2] = static_cast<uint8_t>(colour);
            out[3] = 0xFF;
        }
    }
    return changed;
}

}  // namespace web
