// SPDX-License-Identifier: GPL-3.0-or-later
// Latching of the phone's keys.
#include <gtest/gtest.h>

#include "screens/KeyInput.h"
#include "platform/os/keys.h"
#include "TestBackend.h"

namespace {

// Feeds a fresh KeyLatches through its two inputs, onKeyDown for key codes and onChar for
// characters, and reads it back with takeKeyPress. A successful read clears the latch, so the
// order of the expectations within a test matters.
class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::testBackend();
        keys.setUpKeyMap();
    }
    KeyLatches keys;
};

TEST_F(Keys, PressesLatchOnceBetweenReads)
{
    // Three presses with no read between them set one latch, not a count: the first take gives
    // true, the second false.
    for (int i = 0; i < 3; ++i) keys.onKeyDown(os::VK_LEFT);
    EXPECT_TRUE(keys.takeKeyPress(LATCH_LEFT));
    EXPECT_FALSE(keys.takeKeyPress(LATCH_LEFT));
}

TEST_F(Keys, DigitsLatchFromTheirCharacterOnly)
{
    keys.onKeyDown('5');
    EXPECT_FALSE(keys.takeKeyPress(LatchedKey(5)));
    keys.onChar('5');
    EXPECT_TRUE(keys.takeKeyPress(LatchedKey(5)));
    keys.onChar(os::VK_F8);  // a character with the star's code is no key press
    EXPECT_FALSE(keys.takeKeyPress(LATCH_STAR));
}

TEST_F(Keys, PhoneCodesReachTheirKeys)
{
    const std::pair<uint16_t, LatchedKey> codes[] = {
        {os::VK_TSTAR, LATCH_STAR},   {os::VK_TPOUND, LATCH_HASH}, {os::VK_TSOFT1, LATCH_SOFT1},
        {os::VK_TSOFT2, LATCH_SOFT2}, {os::VK_TEND, LATCH_END},    {os::VK_TTALK, LATCH_TALK},
        {os::VK_THOME, LATCH_HOME},   {os::VK_TBACK, LATCH_BACK},  {os::VK_UP, LATCH_UP},
        {os::VK_DOWN, LATCH_DOWN},    {os::VK_RIGHT, LATCH_RIGHT}, {os::VK_TACTION, LATCH_ACTION},
    };
    for (auto [code, key] : codes) {
        EXPECT_FALSE(keys.onKeyDown(code));
        EXPECT_TRUE(keys.takeKeyPress(key)) << code;
    }
    // The return value sets this code apart: the phone codes above give false, the power key gives
    // true.
    EXPECT_TRUE(keys.onKeyDown(os::VK_OFF));
}

TEST_F(Keys, ClearingKeepsEndAndTalk)
{
    keys.onKeyDown(os::VK_TEND);
    keys.onKeyDown(os::VK_TTALK);
    keys.onKeyDown(os::VK_TSOFT1);
    keys.onChar('3');
    keys.clearKeyPresses();
    // Clearing reaches latches from both inputs, the soft key's from onKeyDown and the digit's
    // from onChar.
    EXPECT_FALSE(keys.takeKeyPress(LATCH_SOFT1));
    EXPECT_FALSE(keys.takeKeyPress(LatchedKey(3)));
    EXPECT_TRUE(keys.takeKeyPress(LATCH_END));
    EXPECT_TRUE(keys.takeKeyPress(LATCH_TALK));
}

}  // namespace
