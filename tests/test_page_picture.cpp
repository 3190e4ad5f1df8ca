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

struct SkinCase {
    int width;
    int height;
    std::optional<Skin> asked;
    bool haveArt;
    Skin shown;
};

TEST(PagePicture, TheSkinThatFitsTheBrowserWindow)
{
    const SkinCase cases[] = {
        // The phone at two device pixels a pixel needs 432 x 800.
        {800, 900, std::nullopt, true, Skin::Phone},
        {432, 800, std::nullopt, true, Skin::Phone},
        {431, 900, std::nullopt, true, Skin::None},
        {800, 799, std::nullopt, true, Skin::None},
        {1080, 2220, std::nullopt, true, Skin::Phone},  // a phone held upright, three device pixels a CSS pixel
        {2220, 1080, std::nullopt, true, Skin::Phone},  // and on its side
        {1280, 720, std::nullopt, true, Skin::None},    // a small laptop's browser
        // The address decides, as far as there is art.
        {800, 900, Skin::None, true, Skin::None},
        {300, 300, Skin::Phone, true, Skin::Phone},
        {800, 900, Skin::Phone, false, Skin::None},
        {800, 900, std::nullopt, false, Skin::None},
    };
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(web::pageSkin(web::Viewport{c.width, c.height}, c.asked, c.haveArt), c.shown);
    }
}

TEST(PagePicture, ThePanelBesideWhereTheGameKeepsItsScaleElseWhereTheGameIsLarger)
{
    using window::PanelPlace;
    struct Case {
        int width, height;
        Skin skin;
        PanelPlace place;
    };
    const Case cases[] = {
        {800, 900, Skin::Phone, PanelPlace::Beside},    // 372 x 400 at 2, as the phone alone
        {1920, 1080, Skin::None, PanelPlace::Beside},   // the bare display at 4 either way
        {1080, 2220, Skin::Phone, PanelPlace::Below},   // a phone upright: 3 under it, 2 beside
        {1170, 2532, Skin::Phone, PanelPlace::Below},
        {2220, 1080, Skin::Phone, PanelPlace::Beside},  // and on its side
        {300, 300, Skin::None, PanelPlace::Beside},     // too small for either: 1 both ways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(web::pagePanelPlace(web::Viewport{c.width, c.height}, c.skin, true), c.place);
        EXPECT_EQ(web::pagePanelPlace(web::Viewport{c.width, c.height}, c.skin, false), PanelPlace::None);
    }
}

TEST(PagePicture, TheLargestWholeScaleThatFits)
{
    EXPECT_EQ(web::pageScale(web::Viewport{800, 900}, 216, 400), 2);
    EXPECT_EQ(web::pageScale(web::Viewport{1080, 2220}, 216, 400), 5);
    EXPECT_EQ(web::pageScale(web::Viewport{1280, 720}, 176, 220), 3);
    EXPECT_EQ(web::pageScale(web::Viewport{100, 100}, 216, 400), 1) << "too small, it is shown whole all the same";
    EXPECT_EQ(web::pageScale(web::Viewport{0, 0}, 176, 220), 1);
}

}  // namespace
