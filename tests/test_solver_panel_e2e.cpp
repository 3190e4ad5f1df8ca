// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel through the program itself, headless: beside the display in the window's picture,
// its buttons clicked as on the desktop: Hint marks the card and its place over the display (the
// display itself untouched), Solve wins the deal through the game's keys and any key stops it,
// Rewind goes back to the last winnable position, and Winnable deals only deals a lost deal again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessRun.h"
#include "Solver.h"
#include "platform/os/png.h"
#include "platform/window/LayoutChoice.h"
#include "platform/window/WindowLayout.h"

using testing_support::HeadlessRun;

namespace {

constexpr int32_t kDeal = 17;
const window::WindowLayout kLayout = window::windowLayout(1, window::Skin::Phone, true);

// A window point on the panel, from a point of the panel's own (the buttons' places).
std::string onPanel(int x, int y)
{
    return std::to_string(kLayout.panel.x + x) + " " + std::to_string(kLayout.panel.y + y);
}
const std::string kHint = onPanel(20, 100);
const std::string kSolve = onPanel(20, 126);
const std::string kRewind = onPanel(20, 150);
const std::string kWinnableOnly = onPanel(12, 190);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    bool same(const Picture& other, int x, int y) const { return std::equal(at(x, y), at(x, y) + 3, other.at(x, y)); }
};

Picture readPicture(const std::string& path)
{
    Picture picture;
    EXPECT_TRUE(os::readPngRgb(path, &picture.rgb, &picture.width, &picture.height)) << path;
    return picture;
}

class PanelRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The desktop settings file of these runs is the test's own.
        const char* before = std::getenv("XDG_CONFIG_HOME");
        savedConfig = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("XDG_CONFIG_HOME", run.path("config").c_str(), 1);
        ASSERT_EQ(run.run("wait 100\n").status, 0);
        setDeal(kDeal);
        ASSERT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0));
    }
    void TearDown() override
    {
        if (savedConfig) ::setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }
    void setDeal(int32_t deal)
    {
        ASSERT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "GameNum", static_cast<uint32_t>(deal)));
    }
    // The deal shown, then the rest of the script, with the panel.
    testing_support::RunResult play(const std::string& rest)
    {
        auto result = run.run("wait 10000\n" + rest, "--panel on");
        EXPECT_EQ(result.status, 0) << result.errors;
        return result;
    }
    nlohmann::json state(const std::string& name) { return run.state(name); }

    HeadlessRun run;
    std::optional<std::string> savedConfig;
};

int refusals(const nlohmann::json& state)
{
    int count = 0;
    for (const auto& sound : state["sounds"]) count += sound["kind"] == 3 ? 1 : 0;
    return count;
}

TEST_F(PanelRun, ThePanelStandsBesideTheDisplayAndHintMarksTheCardOverIt)
{
    play("shot before.png\nshot-window plain.png\nclick " + kHint + "\nshot after.png\nshot-window hinted.png\n"
         "assist hint.json\n");
    Picture plain = readPicture(run.path("plain.png"));
    Picture hinted = readPicture(run.path("hinted.png"));
    ASSERT_EQ(plain.width, kLayout.width);
    ASSERT_EQ(plain.height, kLayout.height);
    // The phone's display is what the game drew, the hint or not.
    std::ifstream before(run.path("before.png"), std::ios::binary), after(run.path("after.png"), std::ios::binary);
    std::stringstream a, b;
    a << before.rdbuf();
    b << after.rdbuf();
    EXPECT_EQ(a.str(), b.str());

    // Over the display, the marks: the orange frame by the hinted move's source column, and
    // nothing else changed but the marks.
    nlohmann::json hint = run.state("hint.json")["hint"];
    ASSERT_TRUE(hint.is_object()) << run.state("hint.json").dump();
    int changed = 0, orange = 0;
    for (int y = kLayout.display.y; y < kLayout.display.bottom(); ++y) {
        for (int x = kLayout.display.x; x < kLayout.display.right(); ++x) {
            if (plain.same(hinted, x, y)) continue;
            ++changed;
            const uint8_t* p = hinted.at(x, y);
            orange += p[0] == 0xFF && p[1] == 0x82 && p[2] == 0x00 ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 0);
    EXPECT_GT(changed, orange);  // the green frame where the card goes
    // The panel beside it: drawn (not the window's ground), and the same on both.
    int drawn = 0;
    for (int y = kLayout.panel.y; y < kLayout.panel.bottom(); ++y) {
        for (int x = kLayout.panel.x; x < kLayout.panel.right(); ++x) {
            drawn += plain.at(x, y)[0] != plain.at(kLayout.panel.x - 2, y)[0] ? 1 : 0;
            EXPECT_TRUE(plain.same(hinted, x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(drawn, kLayout.panel.width * kLayout.panel.height / 2);
}

TEST_F(PanelRun, SolveWinsTheDealThroughTheGamesKeysAndAnyKeyStopsIt)
{
    play("click " + kSolve + "\nwait 60000\nstate won.json\n");
    nlohmann::json won = state("won.json");
    EXPECT_EQ(won["screenState"], 5) << won["columns"].dump();
    EXPECT_EQ(refusals(won), 0);
    ASSERT_EQ(won["messages"].size(), 1u);
    EXPECT_EQ(won["messages"][0]["text"], "You Won!");

    play("click " + kSolve + "\nwait 1500\nkey down\nstate stopped.json\nwait 10000\nstate later.json\n");
    nlohmann::json stopped = state("stopped.json"), later = state("later.json");
    EXPECT_GT(stopped["historyPosition"].get<int>(), 0);
    EXPECT_EQ(later["historyPosition"], stopped["historyPosition"]);
    EXPECT_EQ(later["screenState"], 4);
}

// Solve's pace is its own: the slowest animation plays the line hardly slower than none at all, and
// both at about three moves a second.
TEST_F(PanelRun, SolvePlaysAtItsOwnPaceWhateverTheAnimationSpeed)
{
    std::vector<double> seconds;
    size_t moves = 0;
    for (uint32_t speed : {0u, 1u, 10u}) {
        SCOPED_TRACE("animation speed " + std::to_string(speed));
        testing_support::setHiveValue(run.device + "/registry.reg", "AnimationSpeed", speed);
        testing_support::setHiveValue(run.device + "/registry.reg", "GameNum", kDeal);
        play("click " + kSolve + "\nstate start.json\nwait 90000\nstate won.json\n");
        const nlohmann::json won = state("won.json");
        ASSERT_EQ(won["screenState"], 5);
        ASSERT_EQ(won["messages"].size(), 1u);
        seconds.push_back((won["messages"][0]["time"].get<double>() - state("start.json")["time"].get<double>()) / 1000);
        moves = won["historyLength"].get<size_t>();
    }
    std::fprintf(stderr, "Solve: %zu moves in %.1f s (no animation), %.1f s (slowest), %.1f s (fastest)\n", moves,
                 seconds[0], seconds[1], seconds[2]);
    EXPECT_LT(seconds[1], seconds[0] * 1.4) << "the slowest animation";
    EXPECT_LT(seconds[2], seconds[0] * 1.4);
    EXPECT_GE(seconds[2], seconds[0]) << "the fastest animation does not hurry it";
    EXPECT_LT(seconds[1], 40.0);
}

// Where room is short the panel folds into a strip beside the sideways phone, or a bar under the
// upright one; its buttons play as beside the display.
TEST_F(PanelRun, ThePanelFoldedIntoAStripOrABarStillHintsAndSolves)
{
    struct Case {
        int width, height;
        os::PanelForm form;
        int hintX, hintY, solveX, solveY;  // in the panel, at scale 1
    };
    const Case cases[] = {{1366, 768, os::PanelForm::Strip, 30, 100, 30, 130},
                          {440, 1100, os::PanelForm::Under, 30, 30, 85, 30}};
    for (const Case& c : cases) {
        const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(screen);
        window::LayoutWish wish;
        wish.frameHeight = window::WINDOW_FRAME_ALLOWANCE;
        const window::WindowLayout layout = window::layoutOf(window::chooseLayout(wish, c.width, c.height));
        ASSERT_EQ(layout.panelForm, c.form);
        auto at = [&](int x, int y) {
            return std::to_string(layout.panel.x + x * layout.scale) + " " + std::to_string(layout.panel.y + y * layout.scale);
        };
        testing_support::setHiveValue(run.device + "/registry.reg", "GameNum", kDeal);
        auto result = run.run("wait 10000\nshot-window plain.png\nclick " + at(c.hintX, c.hintY) +
                                  "\nshot-window hinted.png\nclick " + at(c.solveX, c.solveY) +
                                  "\nwait 60000\nstate won.json\n",
                              "--screen " + screen);
        ASSERT_EQ(result.status, 0) << result.errors;
        const Picture plain = readPicture(run.path("plain.png"));
        ASSERT_EQ(plain.width, layout.width);
        ASSERT_EQ(plain.height, layout.height);
        EXPECT_NE(plain.rgb, readPicture(run.path("hinted.png")).rgb) << "the hint marked over the display";
        EXPECT_EQ(state("won.json")["screenState"], 5);
    }
}

TEST_F(PanelRun, RewindUndoesBackToTheLastWinnablePosition)
{
    // Column 5's last two cards into free cells, then column 1's: the third move loses the game.
    std::string keys;
    auto play1 = [&](std::vector<solver::Step> steps, int row, int column) {
        for (const std::string& key : solver::keysFor(steps, row, column)) keys += "key " + key + "\n";
    };
    play1({{solver::Kind::ColumnToFreeCell, 4, 0}, {solver::Kind::ColumnToFreeCell, 4, 1}}, 1, 0);
    play1({{solver::Kind::ColumnToFreeCell, 0, 2}}, 0, 1);
    play(keys + "state lost.json\nshot-window lost.png\nclick " + kRewind + "\nwait 2000\nstate rewound.json\n"
         "assist after.json\nshot-window rewound.png\n");
    EXPECT_EQ(state("lost.json")["historyPosition"], 2);
    EXPECT_EQ(state("rewound.json")["historyPosition"], 1);
    EXPECT_EQ(state("after.json")["verdict"], "winnable");
    Picture lost = readPicture(run.path("lost.png")), rewound = readPicture(run.path("rewound.png"));
    int differ = 0;
    for (int y = kLayout.panel.y; y < kLayout.panel.bottom(); ++y) {
        for (int x = kLayout.panel.x; x < kLayout.panel.right(); ++x) differ += lost.same(rewound, x, y) ? 0 : 1;
    }
    EXPECT_GT(differ, 0) << "the verdict shown stays the same";
}

TEST_F(PanelRun, WinnableDealsOnlyDealsALostDealAgain)
{
    // Deal 735415 cannot be won: once the box is ticked, another deal comes at once.
    setDeal(735415);
    play("assist lost.json\nshot-window plain.png\nclick " + kWinnableOnly + "\nwait 3000\nstate dealt.json\n"
         "shot-window ticked.png\n");
    EXPECT_EQ(state("lost.json")["verdict"], "lost");
    nlohmann::json dealt = state("dealt.json");
    EXPECT_NE(dealt["gameNumber"], 735415);
    EXPECT_EQ(dealt["screenState"], 4);
    Picture plain = readPicture(run.path("plain.png")), ticked = readPicture(run.path("ticked.png"));
    const int tickX = kLayout.panel.x + 12, tickY = kLayout.panel.y + 194;
    EXPECT_EQ(plain.at(tickX, tickY)[0], 0xFF);
    EXPECT_EQ(ticked.at(tickX, tickY)[0], 0) << "no tick in the box";
    // A headless run keeps it nowhere: the desktop settings file is the desktop's.
    EXPECT_FALSE(std::filesystem::exists(run.path("config")));
}

}  // namespace
