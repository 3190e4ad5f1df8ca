// SPDX-License-Identifier: GPL-3.0-or-later
// The phone shell: the display copy for every layout, going to the background and coming back.
#include <gtest/gtest.h>

#include <cstring>

#include "GameFixture.h"
#include "HeadlessRun.h"
#include "app/Shell.h"
#include "platform/os/display.h"

using testing_support::bootGameOnce;
using testing_support::HeadlessRun;
using testing_support::testBackend;

namespace {

// A pattern no two pixels of which are alike, so every misplaced pixel shows.
void paintPattern()
{
    // The value wraps at 16 bits, but 7 is odd, so the numbers repeat only after 65536 steps, and
    // a screen of 176 by 220 has just 38720 pixels.
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) backBuffer[i] = static_cast<Pixel>(i * 7 + 3);
}

Pixel pixelAt(const std::vector<uint8_t>& memory, ptrdiff_t offset)
{
    Pixel value = 0;
    // Copies the bytes out because the display memory is a byte array, which must not be read
    // through a pointer to a wider type.
    std::memcpy(&value, memory.data() + offset, sizeof value);
    return value;
}

struct Layout {
    const char* name;
    // Pitches are the bytes from one pixel to its right-hand neighbour and to the one below;
    // either may be negative.
    long xPitch, yPitch, bitsPerPixel;
    // The size of the display memory, and the offset in it of the pixel at the top left, which
    // need not be 0.
    size_t bytes, firstPixel;
};

class DisplayCopy : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { bootGameOnce(); }
    void TearDown() override
    {
        // The layout belongs to the shared backend, so it is cleared after each case and then read
        // again; without the second step the program would keep the pitches of the last case.
        testBackend().setDisplayLayout({}, 0, 0);
        readDisplayProperties();
    }
};

TEST_P(DisplayCopy, EveryPixelLandsWhereTheLayoutSays)
{
    const Layout& layout = GetParam();
    os::GXDisplayProperties properties;
    properties.cxWidth = 176;
    properties.cyHeight = 220;
    properties.cbxPitch = layout.xPitch;
    properties.cbyPitch = layout.yPitch;
    properties.cBPP = layout.bitsPerPixel;
    testBackend().setDisplayLayout(properties, layout.bytes, layout.firstPixel);
    readDisplayProperties();
    paintPattern();
    presentFrame();
    const std::vector<uint8_t>& memory = testBackend().rawDisplay();
    // Nothing may be drawn at another depth, so the whole memory must still be zero, and the
    // comparison of 16-bit pixels below does not apply.
    if (layout.bitsPerPixel != 16) {
        EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](uint8_t b) { return b == 0; })) << "stays dark";
        return;
    }
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
            // Signed arithmetic, because a pitch can be negative. In the turned layout the first
            // pixel is at 440 * 175 = 77000, x = 175 brings it down to 0, and y = 219 adds 438.
            // The highest pixel thus starts at 77438 and ends exactly at the 77440 bytes of the
            // memory.
            ptrdiff_t offset = static_cast<ptrdiff_t>(layout.firstPixel) + x * layout.xPitch + y * layout.yPitch;
            ASSERT_EQ(pixelAt(memory, offset), backBuffer[y * SCREEN_WIDTH + x]) << x << "," << y;
        }
    }
}

// Plain rows; rows 512 bytes apart; a display turned by 90 degrees (rows run up the physical
// display, so the pitch across is negative); and an 8-bit display, which stays dark.
INSTANTIATE_TEST_SUITE_P(Layouts, DisplayCopy,
                         ::testing::Values(Layout{"Packed", 2, 352, 16, 352 * 220, 0},
                                           Layout{"WideRows", 2, 512, 16, 512 * 220, 0},
                                           Layout{"Turned", -440, 2, 16, 440 * 176, 440 * 175},
                                           Layout{"EightBit", 1, 176, 8, 176 * 220, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Background, BackSuspendsAndTheFocusBringsTheSameGameBack)
{
    HeadlessRun run;
    // The script runs in order and each state line writes its own file, giving one snapshot before
    // leaving, one while away and one after the return.
    auto result = run.run(
        "wait 2100\nkey action\nstate before.json\n"
        "key back\nwait 100\nstate away.json\n"
        "event focus-gained\nwait 100\nstate back.json\nshot back.png\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    nlohmann::json before = run.state("before.json"), away = run.state("away.json"), back = run.state("back.json");
    EXPECT_FALSE(before["suspended"].get<bool>());
    EXPECT_FALSE(before["taskbarVisible"].get<bool>());
    EXPECT_TRUE(away["suspended"].get<bool>());
    EXPECT_TRUE(away["taskbarVisible"].get<bool>());
    EXPECT_FALSE(back["suspended"].get<bool>());
    EXPECT_FALSE(back["taskbarVisible"].get<bool>());
    // The same number and the same columns show that the game went on, and that no new deal took
    // its place.
    EXPECT_EQ(back["gameNumber"], before["gameNumber"]);
    EXPECT_EQ(back["columns"], before["columns"]);
    EXPECT_EQ(back["screenState"], 4);
}

TEST(Background, ALaunchedCopyBringsTheRunningOneBack)
{
    HeadlessRun run;
    // Here the end key sends the program away, and the launch event alone must bring it back; no
    // focus event is sent.
    auto result = run.run("wait 2100\nkey end\nwait 50\nstate away.json\nevent launch\nwait 50\nstate back.json\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(run.state("away.json")["suspended"].get<bool>());
    EXPECT_FALSE(run.state("back.json")["suspended"].get<bool>());
}

TEST(Background, CloseSavesAndEnds)
{
    HeadlessRun run;
    auto result = run.run("wait 2100\nevent close\nwait 100\nstate after.json\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    // The last script line would write this file if the program were still running, so its
    // absence, together with status 0, shows that the close event ended the run normally.
    EXPECT_FALSE(std::filesystem::exists(run.path("after.json")));
}

}  // namespace
