// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's picture: the window picture at scale 1 as RGBA, made only where it changed and
// then the same as the window picture; and the skin and scale that fit the browser window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/keytable.h"
#include "platform/web/PagePicture.h"
#include "SkinArtSupport.h"
#include "platform/window/SkinArt.h"

using window::Skin;

namespace {

// The number of pixels whose RGBA is not the window picture's colour, opaque.
int differingFromTheWindowPicture(web::PagePicture& page)
{
    const uint32_t* argb = page.window().pixels();
    const uint8_t* rgba = page.rgba();
    int differing = 0;
    for (size_t i = 0; i < size_t(page.width()) * page.height(); ++i) {
        const uint8_t* p = rgba + i * 4;
        const uint32_t back = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (p[3] != 0xFF || back != argb[i]) ++differing;
    }
    return differing;
}

TEST(PagePicture, IsTheWindowPictureAtScaleOneMadeAnewOnlyWhereItChanged)
{
    web::PagePicture page(testing_support::committedSkinArt());
    EXPECT_EQ(page.width(), 216);
    EXPECT_EQ(page.height(), 400);
    std::vector<uint16_t> display(size_t(window::DISPLAY_WIDTH) * window::DISPLAY_HEIGHT, 0x0010);
    EXPECT_EQ(page.update(display.data()), (window::Rect{0, 0, 216, 400})) << "the first frame is whole";
    EXPECT_EQ(differingFromTheWindowPicture(page), 0);
    EXPECT_TRUE(page.update(display.data()).empty()) << "an idle game costs the page no drawing";

    const window::Rect display1 = page.window().layout().display;
    display[size_t(5) * window::DISPLAY_WIDTH + 7] = 0xF800;
    EXPECT_EQ(page.update(display.data()), (window::Rect{display1.x + 7, display1.y + 5, 1, 1}));
    EXPECT_EQ(differingFromTheWindowPicture(page), 0);

    // A key lit by the pointer: only its box is painted.
    const window::KeyArea& seven = page.window().layout().keys[os::findPhoneKey("7") - os::phoneKeys()];
    page.window().setKeyLit(seven.index, true);
    EXPECT_EQ(page.update(display.data()), seven.box);
    EXPECT_EQ(differingFromTheWindowPicture(page), 0);

    page.showSkin(Skin::None);
    EXPECT_EQ(page.update(display.data()), (window::Rect{0, 0, 176, 220})) << "a new skin is painted whole";
    EXPECT_EQ(differingFromTheWindowPicture(page), 0);
    EXPECT_EQ(page.rgba()[(size_t(5) * 176 + 7) * 4], 0xFF) << "the red pixel, now at its display point";
}

TEST(PagePicture, WithoutArtTheBareDisplay)
{
    web::PagePicture page(nullptr);
    EXPECT_EQ(page.width(), 176);
    EXPECT_EQ(page.height(), 220);
}

struct LayoutCase {
    int width;
    int height;
    std::optional<Skin> asked;
    bool haveArt;
    Skin shown;
    int scale;
};

TEST(PagePicture, TheLayoutThatShowsTheDisplayLargestInTheBrowserWindow)
{
    const LayoutCase cases[] = {
        // The phone upright at two device pixels a pixel needs 432 x 800; sideways 660 x 472.
        {800, 900, std::nullopt, true, Skin::Phone, 2},
        {432, 800, std::nullopt, true, Skin::Phone, 2},
        {431, 900, std::nullopt, true, Skin::None, 2},  // no phone at two: the bare display, larger
        {1080, 2220, std::nullopt, true, Skin::Phone, 5},      // a phone held upright, three device pixels a CSS pixel
        {2220, 1080, std::nullopt, true, Skin::Landscape, 4},  // and on its side
        {1280, 720, std::nullopt, true, Skin::Landscape, 3},   // a small laptop's browser
        {1920, 969, std::nullopt, true, Skin::Landscape, 4},
        {844, 390, std::nullopt, true, Skin::Landscape, 1},  // as large as the bare display, with keys
        {100, 100, std::nullopt, true, Skin::None, 1},       // too small, shown whole all the same
        // The address decides, as far as there is art.
        {800, 900, Skin::None, true, Skin::None, 4},
        {300, 300, Skin::Phone, true, Skin::Phone, 1},
        {1920, 969, Skin::Phone, true, Skin::Phone, 2},
        {800, 900, Skin::Phone, false, Skin::None, 4},
        {800, 900, std::nullopt, false, Skin::None, 4},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const window::LayoutChoice layout = web::pageLayout(web::Viewport{c.width, c.height}, c.asked, c.haveArt);
        EXPECT_EQ(layout.skin, c.shown);
        EXPECT_EQ(layout.scale, c.scale);
        EXPECT_FALSE(layout.panel) << "the panel not asked for";
    }
}

// The solver's panel in the page, unless the address says panel=off: in the form that keeps the game
// largest, beside the phone on a wide page, under it on a phone held upright.
TEST(PagePicture, ThePanelInTheFormThatKeepsTheGameLargest)
{
    struct Case {
        int width, height;
        std::optional<Skin> asked;
        Skin skin;
        int scale;
        os::PanelForm form;
    };
    const Case cases[] = {
        {800, 900, std::nullopt, Skin::Phone, 2, os::PanelForm::Beside},    // 744 x 800, as the phone alone
        {1920, 1080, Skin::None, Skin::None, 4, os::PanelForm::Beside},     // the bare display at 4 either way
        {1170, 2532, std::nullopt, Skin::Phone, 5, os::PanelForm::Under},   // a phone upright: the bar under it
        {1080, 2220, std::nullopt, Skin::Phone, 4, os::PanelForm::Under},
        {2532, 1170, std::nullopt, Skin::Landscape, 4, os::PanelForm::Beside},  // and on its side
        {1280, 900, std::nullopt, Skin::Landscape, 3, os::PanelForm::Strip},
        {300, 300, Skin::None, Skin::None, 1, os::PanelForm::Strip},        // too small for it beside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const window::LayoutChoice with = web::pageLayout(web::Viewport{c.width, c.height}, c.asked, true, true);
        EXPECT_EQ(with.skin, c.skin);
        EXPECT_EQ(with.scale, c.scale);
        EXPECT_EQ(with.panel, c.form);
        EXPECT_FALSE(web::pageLayout(web::Viewport{c.width, c.height}, c.asked, true, false).panel);
    }
}

}  // namespace
