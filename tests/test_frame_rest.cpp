// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop's rest on a still board, as the desktop window and the page take it: the rule (what
// keeps the loop awake, and the Select Game cursor's next blink), and the loop itself on a backend
// that rests: the dealt board sleeps with no deadline, a key ends the sleep and its picture is shown
// at once with its click heard 40 ms later, and Select Game wakes at each blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "BoardBuilder.h"
#include "ScreenTestSupport.h"
#include "app/FrameRest.h"
#include "game/BoardDrawing.h"
#include "game/PlayControls.h"
#include "gfx/Surface.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/SelectGame.h"
#include "sound/SoundEffects.h"

using namespace testing_support;

namespace {

FrameFacts stillBoard()
{
    FrameFacts facts;
    facts.screen = Playing;
    facts.drawnScreen = Playing;
    facts.pictureUnchanged = true;
    facts.now = 100000;
    return facts;
}

TEST(FrameRestRule, OnlyAStillScreenWithNothingWaitingRests)
{
    struct Case {
        const char* what;
        std::function<void(FrameFacts&)> change;
        bool rests;
    };
    const Case cases[] = {
        {"a still board", [](FrameFacts&) {}, true},
        {"a still menu", [](FrameFacts& f) { f.screen = f.drawnScreen = Menu; }, true},
        {"the won board", [](FrameFacts& f) { f.screen = f.drawnScreen = GameWon; }, true},
        {"keys or the pointer handled", [](FrameFacts& f) { f.inputDispatched = true; }, false},
        {"input waiting", [](FrameFacts& f) { f.inputWaiting = true; }, false},
        {"the panel at work", [](FrameFacts& f) { f.panelBusy = true; }, false},
        {"a picture that changed", [](FrameFacts& f) { f.pictureUnchanged = false; }, false},
        {"the splash", [](FrameFacts& f) { f.screen = f.drawnScreen = Splash; }, false},
        {"the deal", [](FrameFacts& f) { f.screen = f.drawnScreen = Dealing; }, false},
        // The deal's last frame draws nothing and leaves play: the board is drawn only by the next one.
        {"the deal's end", [](FrameFacts& f) { f.drawnScreen = Dealing; }, false},
        // In the background nothing is drawn, whatever the screen.
        {"the splash in the background", [](FrameFacts& f) {
             f.screen = f.drawnScreen = Splash;
             f.suspended = true;
             f.pictureUnchanged = false;
         }, true},
        {"a key in the background", [](FrameFacts& f) {
             f.suspended = true;
             f.inputDispatched = true;
         }, false},
    };
    for (const Case& c : cases) {
        FrameFacts facts = stillBoard();
        c.change(facts);
        const FrameRest rest = restAfterFrame(facts);
        EXPECT_EQ(rest.allowed, c.rests) << c.what;
        if (rest.allowed) {
            EXPECT_FALSE(rest.wakeAt.has_value()) << c.what << ": nothing changes by itself";
        }
    }
}

TEST(FrameRestRule, SelectGameWakesAtTheCursorsNextBlink)
{
    // The cursor shows while bit 8 of the tick count is set: it changes at every multiple of 256.
    const std::pair<os::DWORD, os::DWORD> blinks[] = {
        {100000, 100096}, {100095, 100096}, {100096, 100352}, {0xFFFFFF00u, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& [now, next] : blinks) {
        FrameFacts facts = stillBoard();
        facts.screen = facts.drawnScreen = SelectGame;
        facts.now = now;
        const FrameRest rest = restAfterFrame(facts);
        ASSERT_TRUE(rest.allowed) << now;
        EXPECT_EQ(rest.wakeAt, std::optional<os::DWORD>(next)) << now;
    }
}

// The virtual clock of the tests' backend, resting as the desktop window does. Each rest is noted with
// its deadline and what the display showed; it lasts a long while, then ends with the input the test
// hands it, or at its deadline. Each picture shown is noted with its time.
class RestingBackend : public headless::HeadlessBackend {
public:
    static constexpr os::DWORD kLongSleep = 60000;

    RestingBackend() : HeadlessBackend({}, testBackend().now()) {}

    bool restsWhenStill() const override { return true; }

    void restUntil(std::optional<os::DWORD> deadline) override
    {
        rests.push_back(Rest{now(), deadline, std::vector<uint16_t>(displayPixels(), displayPixels() + kPixels)});
        if (deadline) {
            waitUntil(*deadline);
            return;
        }
        waitUntil(now() + kLongSleep);
        if (!input) {
            ADD_FAILURE() << "a rest with no end";
            os::postInput(os::WM_NULL, 0, 0);
            return;
        }
        std::function<void()> send = std::move(input);
        input = nullptr;
        send();
    }

    void displayUpdated() override { shownAt.push_back(now()); }

    struct Rest {
        os::DWORD began;
        std::optional<os::DWORD> deadline;
        std::vector<uint16_t> display;
    };
    static constexpr size_t kPixels = size_t(SCREEN_WIDTH) * SCREEN_HEIGHT;
    std::vector<Rest> rests;
    std::function<void()> input;  // what ends the next rest that has no deadline
    std::vector<os::DWORD> shownAt;
};

class FrameRestLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        useGameplayDevice();
        resting = std::make_unique<RestingBackend>();
        os::installBackend(resting.get());
    }
    void TearDown() override
    {
        // The tests' own clock goes on from where this one stopped.
        const os::DWORD stopped = resting->now();
        os::installBackend(&testBackend());
        os::Sleep(stopped - testBackend().now());
        controller().screenState = Playing;
    }

    // Runs frames until the loop has rested `count` times in all; false after too many frames.
    bool runUntilRests(size_t count)
    {
        for (int frame = 0; frame < 200 && resting->rests.size() < count; ++frame) runFrame(app());
        return resting->rests.size() >= count;
    }

    static std::vector<uint16_t> boardPicture()
    {
        Frame frame;
        drawBoard(controller(), frame.surface);
        return std::vector<uint16_t>(frame.surface.pixels, frame.surface.pixels + RestingBackend::kPixels);
    }

    std::unique_ptr<RestingBackend> resting;
};

TEST_F(FrameRestLoop, TheDealtBoardSleepsUntilAKeyWhoseAnswerIsShownAtOnceAndClickedLater)
{
    dealGame(4242);
    controller().soundsOn = true;
    setCursor(1, 0);
    startNewGame(controller(), true);  // the deal, a card a frame, and its end
    ASSERT_EQ(controller().screenState, Dealing);
    resting->input = [] { postKey("right"); };
    ASSERT_TRUE(runUntilRests(1));
    const RestingBackend::Rest rest = resting->rests[0];
    EXPECT_EQ(controller().screenState, Playing);
    EXPECT_FALSE(rest.deadline.has_value()) << "a still board wakes for input alone";
    EXPECT_TRUE(rest.display == boardPicture()) << "the board was shown whole before the sleep";

    // The key ended the sleep; the next frame takes it at once, and its picture is shown before
    // the frame's 30 ms have passed, the click heard 40 ms after the key.
    const os::DWORD keyAt = resting->now();
    EXPECT_EQ(keyAt, rest.began + RestingBackend::kLongSleep);
    resting->shownAt.clear();
    const size_t sounds = soundMark();
    runFrame(app());
    EXPECT_EQ(state().cursor.column, 1);
    ASSERT_FALSE(resting->shownAt.empty());
    EXPECT_EQ(resting->shownAt.front(), keyAt);
    ASSERT_EQ(soundsSince(sounds), std::vector<int32_t>{SOUND_CLICK});
    EXPECT_EQ(soundLog().back().time, keyAt + 40);

    // The frame after it draws the same and the loop sleeps again, showing the moved cursor.
    resting->input = [] { postKey("left"); };
    ASSERT_TRUE(runUntilRests(2));
    EXPECT_TRUE(resting->rests[1].display == boardPicture());
    EXPECT_EQ(resting->rests[1].began, keyAt + 60) << "two frames after the key";
}

TEST_F(FrameRestLoop, SelectGameSleepsUntilEachBlinkOfItsCursor)
{
    dealGame(4242);
    openSelectGame(app());
    ASSERT_TRUE(runUntilRests(3));
    for (size_t i = 0; i < 3; ++i) {
        const RestingBackend::Rest& rest = resting->rests[i];
        EXPECT_EQ(rest.deadline, std::optional<os::DWORD>(selectGameCursorChangesAt(rest.began))) << i;
        if (i > 0) {
            EXPECT_EQ(*rest.deadline, *resting->rests[i - 1].deadline + 256) << i;
        }
    }
    EXPECT_FALSE(resting->rests[1].display == resting->rests[2].display) << "the cursor blinked";
}

}  // namespace
