// SPDX-License-Identifier: GPL-3.0-or-later
// The move animation: the save-under sprite's clipping and refusals, the glide's positions and its
// pacing by the animation speed.
#include <gtest/gtest.h>

#include <vector>

#include "game/BoardDrawing.h"
#include "game/BoardView.h"
#include "gfx/Animation.h"
#include "GameFixture.h"
#include "PixelChecks.h"

namespace {

using testing_support::Canvas;
using testing_support::controller;

// A surface whose every pixel is different, so that a wrong restore shows.
struct PatternCanvas : Canvas {
    // Multiplying by an odd number gives no repeats modulo a power of two, so the 38720 pixels of
    // a 176 x 220 canvas stay distinct even where the cast narrows the product to 16 bits.
    PatternCanvas()
    {
        for (int32_t i = 0; i < surface.width * surface.height; ++i) surface.pixels[i] = static_cast<Pixel>(i * 7 + 1);
    }
};

// A 21 x 31 sprite image: solid ink with a key-coloured first column.
struct InkSprite {
    InkSprite() : image(21, 31), sprite(image)
    {
        // The reset comes first because it fills the whole image with the key. The loops then ink
        // columns 1 to 20 and leave column 0 as the key.
        sprite.reset();
        for (int32_t r = 0; r < 31; ++r) {
            for (int32_t c = 1; c < 21; ++c) image.pixels[r * 21 + c] = 0x07E0;
        }
    }
    // Declared before the sprite, which is constructed from it and writes through to its pixels.
    Surface image;
    Sprite sprite;
};

TEST(SpriteTest, ResetFillsTheImageWithTheKey)
{
    Surface image(21, 31);
    Sprite sprite(image);
    // Both flags start opposite to what a reset leaves, so the checks cannot pass on values that
    // were there before.
    sprite.keyEnabled = false;
    sprite.hasSaved = true;
    sprite.reset();
    EXPECT_FALSE(sprite.hasSaved);
    EXPECT_TRUE(sprite.keyEnabled);
    EXPECT_EQ(sprite.keyColor, SPRITE_KEY);
    for (int32_t i = 0; i < 21 * 31; ++i) ASSERT_EQ(image.pixels[i], SPRITE_KEY);
}

TEST(SpriteTest, DrawsOverTheSurfaceAndPutsItBack)
{
    PatternCanvas canvas;
    const PatternCanvas original;
    InkSprite ink;
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 30, 40));
    // At (30, 40) the image spans columns 30 to 50 and rows 40 to 70. Column 30 is the key, so the
    // ink starts at 31, and 51 is the first column past it.
    EXPECT_EQ(canvas.at(31, 40), 0x07E0);
    EXPECT_EQ(canvas.at(50, 70), 0x07E0);
    EXPECT_EQ(canvas.at(30, 50), original.at(30, 50)) << "key pixels are not drawn";
    EXPECT_EQ(canvas.at(51, 50), original.at(51, 50));

    // The second move must put back what the first one covered before it draws elsewhere.
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 100, 100));
    EXPECT_EQ(canvas.at(31, 40), original.at(31, 40));
    EXPECT_EQ(canvas.at(101, 100), 0x07E0);
}

TEST(SpriteTest, StickingOutOfTheRightEdgeTouchesOnlyItsVisiblePart)
{
    PatternCanvas canvas;
    const PatternCanvas original;
    InkSprite ink;
    // Columns 165 to 185 are asked for on a surface 176 wide, so 11 remain visible. The first of
    // them is the key, which leaves ink in 166 to 175.
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 165, 10));
    for (int32_t x = 166; x < 176; ++x) EXPECT_EQ(canvas.at(x, 10), 0x07E0) << x;
    EXPECT_EQ(canvas.at(165, 10), original.at(165, 10));
    // Nothing wrapped into the next rows' left edge.
    for (int32_t y = 10; y < 42; ++y) {
        // The rows go one past the sprite's last, 40, because pixels running over the right edge
        // of row 40 would land at the start of row 41.
        for (int32_t x = 0; x < 165; ++x) ASSERT_EQ(canvas.at(x, y), original.at(x, y)) << x << ", " << y;
    }
    // Moving away must restore the clipped part as well. The new place at the corner does not
    // overlap it, so the old area can be compared whole.
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 0, 0));
    for (int32_t y = 10; y < 41; ++y) {
        for (int32_t x = 165; x < 176; ++x) ASSERT_EQ(canvas.at(x, y), original.at(x, y)) << x << ", " << y;
    }
}

TEST(SpriteTest, StickingOutOfTheBottomIsClippedToo)
{
    PatternCanvas canvas;
    const PatternCanvas original;
    InkSprite ink;
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 160, 210));
    EXPECT_EQ(canvas.at(170, 219), 0x07E0);
    // This move succeeds and still restores the earlier drawing, which is why the canvas then
    // equals the original.
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 176, 220)) << "wholly outside: nothing to draw";
    EXPECT_TRUE(canvas.sameAs(original));
}

TEST(SpriteTest, NegativePositionIsRefusedAndKeepsThePreviousDrawing)
{
    PatternCanvas canvas;
    InkSprite ink;
    ASSERT_TRUE(ink.sprite.moveTo(canvas.surface, 30, 40));
    // The copy includes the drawn sprite, so a refusal that had already erased it would show as a
    // difference.
    Canvas before;
    std::copy_n(canvas.surface.pixels, 176 * 220, before.surface.pixels);
    EXPECT_FALSE(ink.sprite.moveTo(canvas.surface, -1, 40));
    EXPECT_FALSE(ink.sprite.moveTo(canvas.surface, 30, -5));
    EXPECT_TRUE(canvas.sameAs(before));
    EXPECT_EQ(ink.sprite.x, 30);
    EXPECT_EQ(ink.sprite.y, 40);

    // A surface without pixels is refused even though the position itself is valid.
    Surface empty(nullptr, 176, 220);
    EXPECT_FALSE(ink.sprite.moveTo(empty, 0, 0));
}

TEST(GlideTest, PositionsAreTruncatedTowardZero)
{
    // In four steps x falls by 0.75 each time: 4.25, 3.5, 2.75, 2. The third gives 2 where
    // rounding would give 3. The y values fall by exactly 31.
    const Point expected[] = {{5, 147}, {4, 116}, {3, 85}, {2, 54}, {2, 23}};
    for (int32_t k = 0; k <= 4; ++k) {
        Point p = glidePosition(Point(5, 147), Point(2, 23), 4, k);
        EXPECT_EQ(p.x, expected[k].x) << k;
        EXPECT_EQ(p.y, expected[k].y) << k;
    }
    // With no steps there is nothing to divide by, and the answer is the destination.
    Point none = glidePosition(Point(5, 147), Point(2, 23), 0, 0);
    EXPECT_EQ(none.x, 2);
    EXPECT_EQ(none.y, 23);
}

// --- the glide in the running game ---------------------------------------------------------------

class Glide : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::bootGameOnce();
        testing_support::dealGame(1234);
        testing_support::controller().view.currentTheme = 0;
    }
    // The game is booted once for the tests, so a speed left set here would carry over into later
    // ones.
    void TearDown() override { controller().animationSpeed = 0; }

    // The virtual milliseconds one single-card glide takes at the speed.
    uint32_t glideTime(int32_t speed, Canvas& canvas)
    {
        // The speed is set before animationSteps() is called, so that the steps passed on belong
        // to it.
        controller().animationSpeed = speed;
        const os::DWORD start = os::GetTickCount();
        animateCard(controller(), canvas.surface, &card, Point(5, 147), Point(100, 23), controller().animationSteps());
        return os::GetTickCount() - start;
    }

    Card card{RANK_KING, SUIT_HEARTS, &boldFont()};
};

TEST_F(Glide, SpeedSetsTheNumberOfSixteenMillisecondPositions)
{
    struct Pace {
        int32_t speed;
        uint32_t positions;
    };
    // Faster means fewer positions, not shorter ones: 19, 13 and 5 positions take 304, 208 and 80
    // ms.
    for (const Pace& pace : {Pace{1, 19}, Pace{4, 13}, Pace{10, 5}}) {
        PatternCanvas canvas;
        EXPECT_EQ(glideTime(pace.speed, canvas), 16 * pace.positions) << "speed " << pace.speed;
    }
}

TEST_F(Glide, LeavesTheCardAtTheDestinationAndRestoresTheRest)
{
    PatternCanvas canvas;
    const PatternCanvas original;
    glideTime(10, canvas);
    EXPECT_EQ(canvas.at(110, 43), COLOR_CARD_FACE);
    EXPECT_EQ(canvas.at(100, 38), 0x001F);
    EXPECT_EQ(canvas.at(120, 38), original.at(120, 38)) << "the image's last column is the key";
    EXPECT_EQ(canvas.at(100, 23), original.at(100, 23)) << "so is the outside of the rounded corner";
    // The card's starting place, 21 x 31 pixels from (5, 147), must show the pattern again once
    // the glide is over.
    for (int32_t y = 147; y < 178; ++y) {
        for (int32_t x = 5; x < 26; ++x) ASSERT_EQ(canvas.at(x, y), original.at(x, y)) << x << ", " << y;
    }
}

TEST_F(Glide, SpeedZeroDoesNothing)
{
    PatternCanvas canvas;
    EXPECT_EQ(glideTime(0, canvas), 0u);
    EXPECT_TRUE(canvas.sameAs(PatternCanvas()));
    // With a speed that does animate, a null card must still return without spending any time.
    controller().animationSpeed = 4;
    const os::DWORD start = os::GetTickCount();
    animateCard(controller(), canvas.surface, nullptr, Point(5, 147), Point(100, 23), 4);
    EXPECT_EQ(os::GetTickCount(), start);
}

TEST_F(Glide, WaitForFrameWaitsOutSixteenMillisecondsFromTheMark)
{
    // The mark lies 5 ms in the past, so 11 of the 16 ms remain. The second call adds nothing,
    // which also shows that the first did not move the mark up to the present.
    controller().view.markTime = os::GetTickCount() - 5;
    const os::DWORD start = os::GetTickCount();
    waitForFrame(controller());
    EXPECT_EQ(os::GetTickCount() - start, 11u);
    waitForFrame(controller());
    EXPECT_EQ(os::GetTickCount() - start, 11u) << "already past: no wait";
}

}  // namespace
