// SPDX-License-Identifier: GPL-3.0-or-later
// The logs of sounds, in-game messages and system boxes serve the headless state only: a session
// that keeps none (the desktop's) does not grow them however long it plays.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "screens/KeyInput.h"
#include "platform/os/msgbox.h"
#include "screens/MessageBox.h"
#include "sound/SoundEffects.h"

namespace {

using namespace testing_support;

struct LogSizes {
    size_t sounds = soundLog().size();
    size_t messages = messageLog().size();
    size_t boxes = os::systemBoxLog().size();
};

// A refused key's sound, a game message closed at once and a system box.
void soundMessageAndBox()
{
    playSound(SOUND_REFUSAL, true);
    os::Sleep(kLongestKeySound);
    Surface surface = screenSurface();
    postKey("back");
    showNotice(phoneInput(), surface, "Thank you for playing", "Freecell");
    os::MessageBoxW(nullptr, L"a box for the log", L"Logged", os::MB_OK);
}

TEST(RunLogs, ASessionThatKeepsNoLogsDoesNotGrowThem)
{
    bootGameOnce();
    useScreenDevice();
    phoneInput().keys.clearKeyPresses();
    const LogSizes before;
    testBackend().setKeepsRunLogs(false);
    for (int i = 0; i < 3; ++i) soundMessageAndBox();
    testBackend().setKeepsRunLogs(true);
    const LogSizes during;
    EXPECT_EQ(during.sounds, before.sounds);
    EXPECT_EQ(during.messages, before.messages);
    EXPECT_EQ(during.boxes, before.boxes);

    soundMessageAndBox();
    const LogSizes after;
    EXPECT_EQ(after.sounds, before.sounds + 1);
    EXPECT_EQ(after.messages, before.messages + 1);
    EXPECT_EQ(after.boxes, before.boxes + 1);
}

}  // namespace
