// SPDX-License-Identifier: GPL-3.0-or-later
// The splash and About screens: the splash's 2000 ms and the stored game it deals, the credit lines
// within the screen and around the copyright symbol, the version from the settings, reference frames.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "HeadlessRun.h"
#include "ScreenTestSupport.h"
#include "gfx/Text.h"
#include "screens/Credits.h"
#include "screens/ScreenTable.h"
#include "store/Settings.h"

using namespace testing_support;

namespace {

using SplashAboutTest = ScreenTest;

// The splash picture alone: with its time just begun, drawing it deals nothing.
Frame splashOver(Pixel background)
{
    Frame frame;
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) frame.surface.pixels[i] = background;
    controller().view.markTime = os::GetTickCount();
    drawScreenOf(Splash, frame.surface);
    return frame;
}

TEST_F(SplashAboutTest, SplashLooksAsDrawnBeforeAndDealsNothingWhileItsTimeRuns)
{
    Frame frame = splashOver(0x1234);
    EXPECT_EQ(gc().screenState, Playing);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    EXPECT_TRUE(matchesReference("splash", frame.surface.pixels));
    // The screen is not cleared first; the tiled square leaves nothing of it in sight.
    Frame other = splashOver(0xF81F);
    EXPECT_TRUE(sameRegion(other, frame, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
}

TEST_F(SplashAboutTest, SplashCreditsStayOnTheScreenAndClearOfTheSymbol)
{
    const BitmapFont& bold = boldFont();
    struct Piece {
        const char* text;
        int32_t x;
    };
    for (const Piece& p : {Piece{CREDIT_PRODUCT, 7}, Piece{CREDIT_COPYRIGHT, 7}, Piece{CREDIT_YEAR, 99},
                           Piece{CREDIT_MAKER, 7}, Piece{CREDIT_RIGHTS, 7}}) {
        EXPECT_LE(p.x + textWidth(bold, p.text) - 1, SCREEN_WIDTH) << p.text << ": the last column is a gap";
    }
    // The symbol stands at x 82 ... 91 between the two pieces of the copyright line.
    EXPECT_LE(7 + textWidth(bold, CREDIT_COPYRIGHT), 82);
}

TEST_F(SplashAboutTest, AboutCreditLinesAreCentredAndTheFirstLeavesTheSymbolFree)
{
    const BitmapFont& bold = boldFont();
    for (const char* line : {CREDIT_COPYRIGHT_LINE, CREDIT_MAKER, CREDIT_RIGHTS}) {
        EXPECT_GE(88 - textWidth(bold, line) / 2, 0) << line;
        EXPECT_LE(88 - textWidth(bold, line) / 2 + textWidth(bold, line) - 1, SCREEN_WIDTH) << line;
    }
    // The symbol covers x 101 ... 110 of the first line's rows; a column stays clear on each side.
    Frame text;
    paintWhite(text);
    boldFont().inkColor = COLOR_BLACK;
    drawText(boldFont(), text.surface, 88, 60, CREDIT_COPYRIGHT_LINE, ALIGN_CENTER);
    Frame blank;
    paintWhite(blank);
    EXPECT_TRUE(sameRegion(text, blank, 100, 60, 111, 70));
    EXPECT_FALSE(sameRegion(text, blank, 80, 60, 99, 70)) << "the copyright word ends just left of the symbol";
    EXPECT_FALSE(sameRegion(text, blank, 112, 60, 130, 70)) << "the year begins just right of it";
}

// The version row of an About frame against the text drawn alone.
::testing::AssertionResult showsVersion(const Frame& frame, const char* version)
{
    Frame expected;
    paintWhite(expected);
    largeFont().inkColor = COLOR_BLACK;
    drawText(largeFont(), expected.surface, 88, 106, version, ALIGN_CENTER);
    return sameRegion(frame, expected, 0, 100, SCREEN_WIDTH - 1, 125);
}

TEST_F(SplashAboutTest, AboutShowsTheVersionOfTheSettingsAndLooksAsDrawnBefore)
{
    const Settings saved = *settings;
    settings->MajorVersion = 2;
    settings->MinorVersion = 7;
    Frame other;
    drawScreenOf(About, other.surface);
    EXPECT_TRUE(showsVersion(other, "Version 2.7"));

    settings->MajorVersion = 1;
    settings->MinorVersion = 1;
    Frame frame;
    drawScreenOf(About, frame.surface);
    *settings = saved;
    EXPECT_TRUE(showsVersion(frame, "Version 1.1"));
    EXPECT_TRUE(matchesReference("about", frame.surface.pixels));
}

// --- through the real program ---

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets one value of the settings key in the device's hive.
void storeSetting(const HeadlessRun& run, const std::string& name, uint32_t value)
{
    const std::string path = run.device + "/registry.reg";
    char dword[16];
    std::snprintf(dword, sizeof dword, "%08x", value);
    const std::regex line("\"" + name + "\"=dword:[0-9a-fA-F]{8}");
    const std::string hive = std::regex_replace(readFile(path), line, "\"" + name + "\"=dword:" + dword);
    std::ofstream(path) << hive;
}

TEST(SplashAboutRun, SplashStaysTwoSecondsThenDealsTheStoredGameAndAboutRaisesAMajorVersionOfZero)
{
    HeadlessRun run;
    ASSERT_EQ(run.run("wait 10\n").status, 0);
    storeSetting(run, "GameNum", 424242);
    storeSetting(run, "MajorVersion", 0);

    const RunResult result = run.run(
        "wait 1990\nstate early.json\n"
        "wait 110\nstate late.json\n"
        "key soft2\nkey up\nkey action\nwait 100\nshot about.png\nstate about.json\n",
        "--clock-start 100000");
    ASSERT_EQ(result.status, 0) << result.errors;

    const nlohmann::json early = run.state("early.json");
    EXPECT_EQ(early["screenState"], 1) << "the splash at 1990 ms";
    EXPECT_TRUE(early["sounds"].empty());

    const nlohmann::json late = run.state("late.json");
    EXPECT_EQ(late["screenState"], 3) << "dealing at 2100 ms";
    EXPECT_EQ(late["gameNumber"], 424242);
    ASSERT_FALSE(late["sounds"].empty());
    const int64_t dealtAt = late["sounds"][0]["time"];
    EXPECT_GT(dealtAt, 100000 + 2000) << "the deal's click";

    EXPECT_EQ(run.state("about.json")["screenState"], 24);
    EXPECT_TRUE(pngMatchesReference("about", run.path("about.png"))) << "Version 1.1";
}

}  // namespace

namespace {

// The value stored in the device's hive for a settings value, or -1.
long storedSetting(const HeadlessRun& run, const std::string& name)
{
    std::smatch match;
    const std::string hive = readFile(run.device + "/registry.reg");
    if (!std::regex_search(hive, match, std::regex("\"" + name + "\"=dword:([0-9a-fA-F]{8})"))) return -1;
    return std::stol(match[1].str(), nullptr, 16);
}

// About takes Soft key 1 (saving the records) and Soft key 2; the hash key and the rest do nothing.
TEST(SplashAboutRun, AboutDoneSavesTheRecordsCancelGoesToTheMenuAndOtherKeysDoNothing)
{
    HeadlessRun run;
    ASSERT_EQ(run.run("wait 10\n").status, 0);
    const long stored = storedSetting(run, "AnimationSpeed");
    ASSERT_NE(stored, -1);
    const RunResult result = run.run(
        "wait 2100\nkey action\n"
        "key soft2\nkey down\nkey down\nkey down\nkey down\nkey action\nkey down\nkey left\nkey soft1\n"
        "state changed.json\n"
        "key soft2\nkey up\nkey action\nwait 300\nstate about.json\n"
        "key hash\nkey action\nkey 5\nkey star\nkey left\nkey up\nwait 300\nstate still.json\n"
        "key soft2\nstate menu.json\n"
        "key action\nwait 300\nkey soft1\nstate done.json\n");
    ASSERT_EQ(result.status, 0) << result.errors;

    const nlohmann::json changed = run.state("changed.json");
    ASSERT_EQ(changed["screenState"], 4);
    const long speed = changed["animationSpeed"];
    ASSERT_NE(speed, stored) << "Left changed the speed";

    const nlohmann::json about = run.state("about.json");
    EXPECT_EQ(about["screenState"], 24);
    const nlohmann::json still = run.state("still.json");
    EXPECT_EQ(still["screenState"], 24) << "the hash key does not quit from About";
    EXPECT_EQ(still["sounds"].size(), about["sounds"].size()) << "the other keys are silent";

    const nlohmann::json menu = run.state("menu.json");
    EXPECT_EQ(menu["screenState"], 20);
    EXPECT_EQ(menu["menuCursor"], 7) << "the menu still stands on \"About\"";
    EXPECT_EQ(menu["sounds"].size(), still["sounds"].size() + 1);
    EXPECT_EQ(menu["sounds"].back()["kind"], 1);

    const nlohmann::json done = run.state("done.json");
    EXPECT_EQ(done["screenState"], 4) << "back to the game the menu was opened from";
    EXPECT_EQ(done["sounds"].back()["kind"], 1);
    EXPECT_EQ(storedSetting(run, "AnimationSpeed"), speed) << "Done saved the changed option";
}

}  // namespace
