// The browser page's picture of the display: made only when the display changed, pixel for pixel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/PagePicture.h"

namespace {

TEST(PagePicture, IsMadeOnlyWhenTheDisplayChanged)
{
    web::PagePicture picture;
    std::vector<uint16_t> display(size_t(web::kDisplayWidth) * web::kDisplayHeight, 0);
    EXPECT_TRUE(picture.update(display.data())) << "the first frame is always shown, black as it may be";
    EXPECT_FALSE(picture.update(display.data()));
    display.back() = 0x0010;
    EXPECT_TRUE(picture.update(display.data()));
    EXPECT_FALSE(picture.update(display.data()));
}

TEST(PagePicture, WidensEachPixelToOpaqueRgba)
{
    web::PagePicture picture;
    std::vector<uint16_t> display(size_t(web::kDisplayWidth) * web::kDisplayHeight, 0xFFFF);
    display[0] = 0xF800;                        // red
    display[web::kDisplayWidth + 1] = 0x07E0;   // green, one row down
    display.back() = 0x0011;                    // a dark blue: low bits replicated
    ASSERT_TRUE(picture.update(display.data()));
    const uint8_t* rgba = picture.rgba();
    auto pixel = [&](size_t index) { return std::vector<int>(rgba + index * 4, rgba + index * 4 + 4); };
    EXPECT_EQ(pixel(0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(1), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(web::kDisplayWidth + 1), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(display.size() - 1), (std::vector<int>{0, 0, 140, 255}));
}

}  // namespace
