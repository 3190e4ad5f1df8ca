// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop and its dispatcher: the poll order within a frame, the hash key, Back from the menu, a
// key on the deal and on the won board; and the shell's power key and its return from the background.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardBuilder.h"
#include "HeadlessRun.h"
#include "PersistenceSupport.h"
#include "ScreenTestSupport.h"
#include "app/Shell.h"
#include "game/BoardDrawing.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "platform/os/display.h"
#include "platform/os/shell.h"
#include "screens/Menu.h"

using namespace testing_support;

namespace {

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override { useGameplayDevice(); }
    void TearDown() override { controller().screenState = Playing; }
    static GameController& gc() { return controller(); }
};

TEST_F(MainLoop, KeysOfOneFrameGoInThePollOrderNotThePressedOne)
{
    // Left is asked before Action: the cursor moves first, then the column it reached is selected.
    BoardBuilder().column(0, "KS").column(7, "QH").apply();
    setCursor(1, 0);
    pressKeys({"action", "left"});
    EXPECT_EQ(state().selection.row, 1);
    EXPECT_EQ(state().selection.column, 7);

    // The digits are asked before the soft keys: 6 steps the cursor in play, then the menu opens.
    BoardBuilder().column(0, "KS").apply();
    setCursor(1, 0);
    pressKeys({"soft2", "6"});
    expectCursor(1, 1);
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 0);
}

TEST_F(MainLoop, BackInTheMenuReturnsToThePlayStateAndTheMenuOpensAgainAtItsFirstItem)
{
    for (ScreenState play : {Dealing, Playing}) {
        dealGame(4242);
        gc().screenState = play;
        dispatchKey(app(), KEY_SOFT2);
        dispatchKey(app(), KEY_DOWN);
        dispatchKey(app(), KEY_DOWN);
        ASSERT_EQ(app().screen<MenuScreen>().cursor, 2) << play;
        dispatchKey(app(), KEY_BACK);
        EXPECT_EQ(gc().screenState, play);
        dispatchKey(app(), KEY_SOFT2);
        EXPECT_EQ(gc().screenState, Menu) << play;
        EXPECT_EQ(gc().previousScreenState, play);
        EXPECT_EQ(app().screen<MenuScreen>().cursor, 0) << play;
    }
}

TEST_F(MainLoop, AKeyDuringTheDealShowsTheWholeDealAtOnce)
{
    dealGame(4242, 4);
    gc().screenState = Playing;
    startNewGame(controller(), true);
    ASSERT_EQ(gc().screenState, Dealing);
    runFrames(3);
    pressKeys({"3"});
    ASSERT_EQ(gc().screenState, Playing);
    Frame expected;
    drawBoard(controller(), expected.surface);
    EXPECT_TRUE(std::equal(backBuffer, backBuffer + SCREEN_WIDTH * SCREEN_HEIGHT, expected.surface.pixels));
}

TEST_F(MainLoop, AnyOtherKeyOnTheWonBoardDealsANewNumberAndCountsNoLoss)
{
    const int32_t keys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_ACTION, KEY_0, KEY_5, KEY_9, KEY_STAR};
    for (int32_t key : keys) {
        dealGame(4242);
        gc().records.wonGames.iSize = 0;
        gc().records.wonGames[0] = 4242;
        gc().records.lostGames.iSize = 0;
        gc().screenState = GameWon;
        const int32_t played = gc().gamesPlayed;
        letSoundsEnd();
        size_t sounds = soundMark();
        dispatchKey(app(), key);
        EXPECT_EQ(gc().screenState, Dealing) << key;
        EXPECT_NE(gc().state.gameNumber, 4242) << key;
        EXPECT_EQ(gc().gamesPlayed, played) << key;
        EXPECT_EQ(gc().records.lostGames.iSize, 0) << key;
        EXPECT_EQ(soundsSince(sounds), std::vector<int32_t>{SOUND_CLICK}) << key;
    }
}

// Comes back from the background as the phone does when the game is brought to the front.
void comeBack()
{
    os::postInput(os::WM_ACTIVATE, os::WA_ACTIVE, 0);
    os::postInput(os::WM_SETFOCUS, 0, 0);
    pumpMessages();
}

TEST_F(MainLoop, ThePowerKeySavesAndLeavesFromInsideTheMessageHandling)
{
    dealGame(4242);
    gc().gamesPlayed = 77;
    os::postInput(os::WM_KEYDOWN, os::VK_OFF, 0);
    pumpMessages();  // no frame runs
    EXPECT_TRUE(isSuspended());
    EXPECT_TRUE(os::TaskbarVisible());
    EXPECT_EQ(storedKey(readText(os::deviceRoot() + "/registry.reg"), kSettingsKey).dwords.at("GamesPlayed"), 77);
    comeBack();
    gc().gamesPlayed = 0;
    gc().saveRecords();
}

TEST_F(MainLoop, ComingBackShowsTheLastFrameAtOnceWithTheTaskbarHidden)
{
    dealGame(4242);
    runFrames(2);
    dispatchKey(app(), KEY_BACK);
    pumpMessages();
    ASSERT_TRUE(isSuspended());
    // The display goes dark while the game is away; the last frame is still in the back buffer.
    auto* display = static_cast<uint8_t*>(os::GXBeginDraw());
    ASSERT_NE(display, nullptr);
    std::fill(display, display + SCREEN_WIDTH * SCREEN_HEIGHT * sizeof(Pixel), uint8_t(0));
    os::GXEndDraw();
    comeBack();  // no frame runs
    EXPECT_FALSE(isSuspended());
    EXPECT_FALSE(os::TaskbarVisible());
    const Pixel* shown = testBackend().displayPixels();
    EXPECT_TRUE(std::equal(backBuffer, backBuffer + SCREEN_WIDTH * SCREEN_HEIGHT, shown));
}

TEST_F(MainLoop, ASecondStartBringsTheRunningCopyBackAndEndsBeforeMakingAnything)
{
    dealGame(4242);
    dispatchKey(app(), KEY_BACK);
    pumpMessages();
    ASSERT_TRUE(isSuspended());
    const Pixel* buffer = backBuffer;
    EXPECT_FALSE(openShell());
    EXPECT_FALSE(isSuspended());
    EXPECT_EQ(backBuffer, buffer);
    comeBack();
}

// The hash key, through the program itself: nothing on the splash and About screens; elsewhere the
// records are saved, the farewell notice is shown and the program has ended 3000 ms later.
TEST(MainLoopRun, HashQuitsExceptOnTheSplashAndAbout)
{
    std::string toAbout = "key soft2\n";
    for (int i = 0; i < 7; ++i) toAbout += "key down\n";
    HeadlessRun run;
    auto result = run.run("wait 500\nkey hash\nstate splash.json\n"
                          "wait 1600\nkey action\n" + toAbout + "key action\nkey hash\nstate about.json\n"
                          "key soft1\nkey star\nwait 500\npress hash\nwait 2900\nstate notice.json\n"
                          "wait 200\nstate after.json\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    nlohmann::json splash = run.state("splash.json"), about = run.state("about.json"), notice = run.state("notice.json");
    EXPECT_EQ(splash["screenState"], 1);
    EXPECT_EQ(about["screenState"], 24);
    ASSERT_FALSE(notice.is_null()) << "the notice waits its 3000 ms";
    EXPECT_EQ(notice["messages"].back()["title"], "Freecell");
    EXPECT_EQ(notice["messages"].back()["text"], "Thank you for playing");
    EXPECT_EQ(notice["messages"].size(), 1u) << "the hash on the splash and About showed nothing";
    EXPECT_FALSE(std::filesystem::exists(run.path("after.json")));
    StoredKey stored = storedKey(readText(run.device + "/registry.reg"), kSettingsKey);
    EXPECT_EQ(stored.dwords.at("GamesPlayed"), 1) << "the restart before the hash was saved";
}

}  // namespace
