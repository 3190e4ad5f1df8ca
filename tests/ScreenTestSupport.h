// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the menu and game-selection tests: the in-process game put into a known play state, key
// presses that answer the sounds they made, list filling, and frames of their own to draw screens into.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ReferenceImage.h"
#include "game/GameController.h"
#include "game/LostEntry.h"
#include "gfx/Surface.h"
#include "screens/Menu.h"
#include "screens/Options.h"
#include "screens/RulesPages.h"
#include "screens/ScreenTable.h"
#include "screens/SelectGame.h"
#include "platform/os/clock.h"
#include "platform/os/device.h"
#include "sound/SoundEffects.h"

namespace testing_support {

constexpr int32_t kTestGame = 4242;
// Longer than the refusal sound, the longest a key makes.
constexpr os::DWORD kLongestKeySound = 300;

// Other tests switch to devices of their own and remove them; the screens' sounds need the installed
// files (the refusal is read from its file each time), so these tests go back to a device of theirs.
inline void useScreenDevice()
{
    static TemporaryDevice device;
    if (os::deviceRoot() == device.path) return;
    std::string error;
    ASSERT_TRUE(os::openDevice(device.path, "", &error)) << error;
}

// Every test starts on a freshly dealt game in play, with sounds on, no records and the menu at rest.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bootGameOnce();
        useScreenDevice();
        dealGame(kTestGame);
        GameController& gc = controller();
        gc.soundsOn = true;
        gc.previousScreenState = Playing;
        gc.gamesWon = gc.gamesPlayed = gc.longestStreak = gc.currentStreak = 0;
        gc.records.wonGames.iSize = 0;
        gc.records.lostGames.iSize = 0;
        app().screen<MenuScreen>().cursor = 0;
        SelectGameScreen& selectGame = app().screen<SelectGameScreen>();
        selectGame.wonListTop = selectGame.lostListTop = 0;
        selectGame.clearListsPending = 0;
    }

    // Presses the key (two frames run) and answers the kinds of the sounds it started. A click gives way
    // to a sound still playing, so the sounds of earlier keys are let end first.
    static std::vector<int32_t> press(const char* key)
    {
        os::Sleep(kLongestKeySound);
        size_t mark = soundLog().size();
        pressKeys({key});
        std::vector<int32_t> kinds;
        for (size_t i = mark; i < soundLog().size(); ++i) kinds.push_back(soundLog()[i].kind);
        return kinds;
    }

    static void pressAll(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys) pressKeys({key});
    }

    // Opens the menu from play and moves its cursor to the item.
    static void openMenuAt(int32_t item)
    {
        pressKeys({"soft2"});
        for (int32_t i = 0; i < item; ++i) pressKeys({"down"});
    }

    static GameController& gc() { return controller(); }
};

inline const std::vector<int32_t> kClick = {SOUND_CLICK};
inline const std::vector<int32_t> kRefusal = {SOUND_REFUSAL};
inline const std::vector<int32_t> kSilence = {};

// Won games first, first, first + step, ...; lost games as packed entries in the given order.
inline void fillWon(int32_t count, int32_t first = 100, int32_t step = 37)
{
    GVector<int>& won = controller().records.wonGames;
    won.iSize = 0;
    for (int32_t i = 0; i < count; ++i) won[i] = first + step * i;
}

inline void fillLost(const std::vector<int32_t>& numbers)
{
    GVector<int>& lost = controller().records.lostGames;
    lost.iSize = 0;
    int32_t age = 0;
    for (int32_t number : numbers) {
        lost[age] = packLostEntry(number, age);
        ++age;
    }
}

inline std::vector<int32_t> lostNumbers()
{
    std::vector<int32_t> numbers;
    const GVector<int>& lost = controller().records.lostGames;
    for (int32_t i = 0; i < lost.iSize; ++i) numbers.push_back(lostGameNumber(lost.storage[i]));
    return numbers;
}

inline std::vector<int32_t> wonNumbers()
{
    const GVector<int>& won = controller().records.wonGames;
    return std::vector<int32_t>(won.storage, won.storage + won.iSize);
}

// Lets virtual time pass until the entry field's blinking cursor is shown (or hidden).
inline void waitForCursor(bool shown)
{
    while (((os::GetTickCount() & 256u) != 0) != shown) os::Sleep(1);
}

// One screen's drawing and key handler, as the table gives them.
inline void drawScreenOf(ScreenState state, Surface& surface) { screenFor(state)->draw(app(), surface); }
inline bool keyOf(ScreenState state, int32_t key) { return screenFor(state)->key(app(), key); }

// A frame of its own, drawn by one screen's draw operation.
struct Frame {
    Frame() : surface(SCREEN_WIDTH, SCREEN_HEIGHT)
    {
        for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) surface.pixels[i] = 0x1234;
    }
    Frame(const Frame& other) : surface(SCREEN_WIDTH, SCREEN_HEIGHT)
    {
        for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) surface.pixels[i] = other.surface.pixels[i];
    }
    Frame& operator=(const Frame&) = delete;
    Pixel at(int32_t x, int32_t y) const { return surface.pixels[y * SCREEN_WIDTH + x]; }
    Surface surface;
};

inline void paintWhite(Frame& frame)
{
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) frame.surface.pixels[i] = COLOR_WHITE;
}

// The region (corners inclusive) of a frame equals the same region of another.
inline ::testing::AssertionResult sameRegion(const Frame& actual, const Frame& expected, int32_t x1, int32_t y1,
                                             int32_t x2, int32_t y2)
{
    for (int32_t y = y1; y <= y2; ++y) {
        for (int32_t x = x1; x <= x2; ++x) {
            if (actual.at(x, y) != expected.at(x, y)) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.at(x, y)
                                                     << ", expected " << expected.at(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
