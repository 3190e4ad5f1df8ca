// SPDX-License-Identifier: GPL-3.0-or-later
// The page's picture: the window picture's changed part turned from 0xFFRRGGBB into RGBA bytes, and
// the fitting of skin and scale to the browser window.
#include "platform/web/PagePicture.h"

#include <algorithm>

namespace web {

namespace {

constexpr int kSmallestPhoneScale = 2;

int fittingScale(const Viewport& viewport, window::Skin skin)
{
    const window::WindowLayout one = window::windowLayout(1, skin);
    return std::min(viewport.width / one.width, viewport.height / one.height);
}

}  // namespace

window::Skin pageSkin(const Viewport& viewport, std::optional<window::Skin> asked, bool haveArt)
{
    if (!haveArt) return window::Skin::None;
    if (asked) return *asked;
    return fittingScale(viewport, window::Skin::Phone) >= kSmallestPhoneScale ? window::Skin::Phone : window::Skin::None;
}

int pageScale(const Viewport& viewport, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    return std::max(1, std::min(viewport.width / pictureWidth, viewport.height / pictureHeight));
}

window::PanelPlace pagePanelPlace(const Viewport& viewport, window::Skin skin, bool wanted)
{
    using window::PanelPlace;
    if (!wanted) return PanelPlace::None;
    auto scaleWith = [&](PanelPlace place) {
        const window::WindowLayout one = window::windowLayout(1, skin, place);
        return pageScale(viewport, one.width, one.height);
    };
    const int beside = scaleWith(PanelPlace::Beside);
    if (beside >= scaleWith(PanelPlace::None)) return PanelPlace::Beside;
    return scaleWith(PanelPlace::Below) > beside ? PanelPlace::Below : PanelPlace::Beside;
}

PagePicture::PagePicture(std::shared_ptr<const window::SkinArt> art)
{
    picture.setArt(std::move(art));
    showSkin(window::Skin::Phone);
}

void PagePicture::showSkin(window::Skin skin, window::PanelPlace panel)
{
    // The browser enlarges the picture: it is painted at scale 1, which keeps each frame's work small.
    picture.configure(1, skin, panel);
    pixels.assign(size_t(picture.width()) * picture.height() * 4, 0);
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
