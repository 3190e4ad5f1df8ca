// SPDX-License-Identifier: GPL-3.0-or-later
// The window's input: a click on a drawn key is that phone key (repeating while held, lit meanwhile),
// the display takes stylus messages at display points with double-clicks by time and place, the wheel,
// keys held by several devices, and the cursor's look. Messages are read off the game window's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "MessageQueue.h"
#include "SkinArtSupport.h"
#include "platform/os/keys.h"
#include "platform/os/keytable.h"
#include "platform/window/HeldKeys.h"
#include "platform/window/WindowInput.h"

using namespace testing_support;

namespace {

using Message = QueuedMessage;

// Feeds pointer, wheel, focus and device events straight into a WindowInput and checks what comes
// out: the messages in the game window's queue and the lit keys of the picture. The input works on
// the fixture's picture, whose layout also tells the tests where to click. takeMessages empties
// the queue as it reads, so each expectation covers only what came since the last call. Times are
// plain arguments and repeats come when repeatDue is called, so no test has to wait.
class WindowInputTest : public ::testing::Test {
protected:
    // Every test starts from scale 2 and the phone skin, on which displaySpot's factor of 2
    // depends. The queue is emptied last, so that nothing left by the boot or an earlier test is
    // counted.
    void SetUp() override
    {
        bootGameOnce();
        picture.configure(2, window::Skin::Phone);
        takeMessages();
    }
    void TearDown() override { takeMessages(); }

    const window::KeyArea& key(const char* name) const
    {
        for (const window::KeyArea& a : picture.layout().keys) {
            if (std::string(a.key->name) == name) return a;
        }
        // A function that returns a value cannot use ASSERT, so an unknown name marks the test as
        // failed and hands back an empty area that outlives the call.
        static window::KeyArea none{};
        ADD_FAILURE() << "no key " << name;
        return none;
    }
    // A window point on the display at a display point.
    void displaySpot(int x, int y, int* wx, int* wy) const
    {
        *wx = picture.layout().display.x + 2 * x + 1;
        *wy = picture.layout().display.y + 2 * y + 1;
    }

    // Declared before the input, which is built on it, and therefore also destroyed after it. The
    // art is set while the picture is made, before SetUp configures it.
    window::WindowPicture picture = [] {
        window::WindowPicture p;
        p.setArt(testing_support::committedSkinArt());
        return p;
    }();
    window::WindowInput input{picture};
};

TEST_F(WindowInputTest, AClickOnADrawnKeyIsThatKeysPress)
{
    struct Case {
        const char* name;
        std::vector<Message> messages;
    };
    // Of these keys only the digit also sends a character, between its down and its up.
    const Case cases[] = {
        {"soft1", {keyDown(os::VK_TSOFT1), keyUp(os::VK_TSOFT1)}},
        {"action", {keyDown(os::VK_TACTION), keyUp(os::VK_TACTION)}},
        {"7", {keyDown('7'), character('7'), keyUp('7')}},
        {"hash", {keyDown(os::VK_TPOUND), keyUp(os::VK_TPOUND)}},
        {"power", {keyDown(os::VK_OFF), keyUp(os::VK_OFF)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const window::KeyArea& a = key(c.name);
        // Presses near the lower left corner of the key's box rather than at its middle, so a hit
        // area that is too small or shifted shows up.
        input.buttonDown(a.box.x + 1, a.box.bottom() - 1, 1000);
        EXPECT_TRUE(picture.keyLit(a.index)) << "lit while held";
        input.buttonUp(a.box.x + 1, a.box.bottom() - 1, 1050);
        EXPECT_FALSE(picture.keyLit(a.index));
        EXPECT_EQ(takeMessages(), c.messages);
    }
    input.buttonDown(2, 2, 1000);  // the body's corner
    input.buttonUp(2, 2, 1000);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(WindowInputTest, AHeldKeyRepeatsAsAHeldPhoneKeyAndSlidingOffLetsItGo)
{
    const window::KeyArea& down = key("down");
    const os::DWORD start = 5000;
    input.buttonDown(down.box.x + 2, down.box.y + 2, start);
    EXPECT_EQ(takeMessages(), std::vector<Message>{keyDown(os::VK_DOWN)});
    os::DWORD next = 0;
    ASSERT_TRUE(input.nextRepeat(&next));
    EXPECT_EQ(next, start + window::KEY_REPEAT_DELAY);
    // One tick before the delay is over nothing may come; at the delay itself the first repeat is
    // due, and the next one an interval later. Repeats are further key downs with no key up
    // between them.
    input.repeatDue(start + window::KEY_REPEAT_DELAY - 1);
    EXPECT_TRUE(takeMessages().empty());
    input.repeatDue(start + window::KEY_REPEAT_DELAY);
    input.repeatDue(start + window::KEY_REPEAT_DELAY + window::KEY_REPEAT_INTERVAL);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{keyDown(os::VK_DOWN), keyDown(os::VK_DOWN)}));
    // A long stall repeats once, not for every interval missed.
    input.repeatDue(start + window::KEY_REPEAT_DELAY + 20 * window::KEY_REPEAT_INTERVAL);
    // The last repeat was at the delay plus one interval, so 19 intervals have passed, yet one
    // message comes.
    EXPECT_EQ(takeMessages().size(), 1u);

    // Leaving the key sends its up at once, puts out the light and ends the repeating. The
    // button's own release later must not send a second up.
    input.pointerMoved(down.box.x - 30, down.box.y + 2);  // off the key
    EXPECT_EQ(takeMessages(), std::vector<Message>{keyUp(os::VK_DOWN)});
    EXPECT_FALSE(picture.keyLit(down.index));
    EXPECT_FALSE(input.nextRepeat(&next));
    input.buttonUp(down.box.x - 30, down.box.y + 2, start + 5000);
    EXPECT_TRUE(takeMessages().empty()) << "let go once";
}

TEST_F(WindowInputTest, TheDisplayTakesStylusMessagesAtDisplayPointsAndTheStrokeGoesOnOutsideIt)
{
    int x = 0, y = 0;
    displaySpot(40, 100, &x, &y);
    input.pointerMoved(x, y);
    // At scale 2 a display point covers two window pixels each way. displaySpot picks the second
    // of them, so one step to the left is still point 40.
    input.pointerMoved(x - 1, y);  // the same display pixel: nothing new
    input.buttonDown(x, y, 1000);
    input.pointerMoved(x + 10, y + 4);
    // The offset from the display's top is 201 + 4 - 400 = -195, which becomes -98: halves are
    // rounded down, not towards zero, so points above the display stay evenly spaced.
    input.pointerMoved(x + 10, y + 4 - 2 * 200);  // far up, over the phone's top
    input.buttonUp(x + 10, y + 4 - 2 * 200, 1200);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{
                                  stylus(os::WM_MOUSEMOVE, 0, 40, 100),
                                  stylus(os::WM_LBUTTONDOWN, os::MK_LBUTTON, 40, 100),
                                  stylus(os::WM_MOUSEMOVE, os::MK_LBUTTON, 45, 102),
                                  stylus(os::WM_MOUSEMOVE, os::MK_LBUTTON, 45, -98),
                                  stylus(os::WM_LBUTTONUP, 0, 45, -98),
                              }));
    // Losing the focus in a stroke ends it off the display, dropping nothing.
    input.buttonDown(x, y, 9000);
    // The press at 9000 is on the same spot as the one at 1000, and only the time between them
    // keeps it from being a double-click. The stroke's release is then sent at -1, -1, a point
    // outside the display.
    input.focusLost();
    EXPECT_EQ(takeMessages(), (std::vector<Message>{stylus(os::WM_LBUTTONDOWN, os::MK_LBUTTON, 40, 100),
                                                    stylus(os::WM_LBUTTONUP, 0, -1, -1)}));
}

TEST_F(WindowInputTest, TwoPressesCloseInTimeAndPlaceMakeADoubleClick)
{
    int x = 0, y = 0;
    displaySpot(60, 60, &x, &y);
    // dx counts display points, hence the factor 2. The first message taken is the press, and the
    // release behind it is dropped.
    auto press = [&](int dx, os::DWORD at) {
        input.buttonDown(x + 2 * dx, y, at);
        input.buttonUp(x + 2 * dx, y, at);
        return takeMessages().front().message;
    };
    EXPECT_EQ(press(0, 1000), os::WM_LBUTTONDOWN);
    // Both limits are inclusive: a press exactly at the greatest distance and the longest time
    // still counts. The later presses go one past each limit in turn.
    EXPECT_EQ(press(window::DOUBLE_CLICK_DISTANCE, 1000 + window::DOUBLE_CLICK_TIME), os::WM_LBUTTONDBLCLK);
    EXPECT_EQ(press(0, 1600), os::WM_LBUTTONDOWN) << "a third press starts anew";
    EXPECT_EQ(press(0, 1600 + window::DOUBLE_CLICK_TIME + 1), os::WM_LBUTTONDOWN) << "too late";
    EXPECT_EQ(press(window::DOUBLE_CLICK_DISTANCE + 1, 2200), os::WM_LBUTTONDOWN) << "too far";

    // A finger may land farther off.
    input.setDoubleClickDistance(6);
    // The new distance replaces the default and is inclusive as well: 6 points away still makes a
    // double-click, 7 does not.
    EXPECT_EQ(press(0, 5000), os::WM_LBUTTONDOWN);
    EXPECT_EQ(press(6, 5100), os::WM_LBUTTONDBLCLK);
    EXPECT_EQ(press(0, 6000), os::WM_LBUTTONDOWN);
    EXPECT_EQ(press(7, 6100), os::WM_LBUTTONDOWN) << "too far still";
}

TEST_F(WindowInputTest, TheWheelTurnsOverTheDisplayOnly)
{
    int x = 0, y = 0;
    displaySpot(100, 150, &x, &y);
    input.wheel(x, y, -2);
    const window::KeyArea& a = key("5");
    // This turn over a key must send nothing. The single message found below carries -2 steps, so
    // it comes from the turn over the display.
    input.wheel(a.box.x + 1, a.box.y + 1, 1);
    std::vector<Message> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<os::UINT>(os::WM_MOUSEWHEEL));
    EXPECT_EQ(os::GET_WHEEL_DELTA_WPARAM(messages[0].wParam), -2 * os::WHEEL_DELTA);
    EXPECT_EQ(messages[0].x, 100);
    EXPECT_EQ(messages[0].y, 150);
}

TEST_F(WindowInputTest, AKeyHeldByTwoDevicesGoesUpWhenBothLetGoAndTheKeyboardOnlyLightsIt)
{
    const os::PhoneKey* left = os::findPhoneKey("left");
    const int padA = window::HOLDER_GAMEPAD_FIRST, padB = window::HOLDER_GAMEPAD_FIRST + 5;
    // Each holder has its own number, and a null key means that this holder lets go. The second
    // hold adds no key down, and the first release no key up, because the other pad still holds
    // the key.
    input.holdKey(padA, left, 100);
    input.holdKey(padB, left, 150);
    input.holdKey(padA, nullptr, 200);
    EXPECT_TRUE(picture.keyLit(key("left").index));
    EXPECT_EQ(takeMessages(), std::vector<Message>{keyDown(os::VK_LEFT)});
    // By now the second pad has held the key for the full delay, and one repeat comes although the
    // first pad has let go.
    input.repeatDue(150 + window::KEY_REPEAT_DELAY);
    EXPECT_EQ(takeMessages(), std::vector<Message>{keyDown(os::VK_LEFT)}) << "the one still holding repeats";
    input.holdKey(padB, nullptr, 700);
    EXPECT_EQ(takeMessages(), std::vector<Message>{keyUp(os::VK_LEFT)});

    const int keyboard = window::HOLDER_KEYBOARD_FIRST + 40;
    // A holder from the keyboard's range changes only the light: no down, repeat or up is queued,
    // as the empty queue after the release shows.
    input.holdKey(keyboard, os::findPhoneKey("soft2"), 800);
    EXPECT_TRUE(picture.keyLit(key("soft2").index));
    os::DWORD next = 0;
    EXPECT_FALSE(input.nextRepeat(&next)) << "the keyboard repeats by itself";
    input.holdKey(keyboard, nullptr, 900);
    EXPECT_FALSE(picture.keyLit(key("soft2").index));
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(WindowInputTest, TheCursorIsAHandOverKeysAndWhereTheGameSaysOnTheDisplay)
{
    int x = 0, y = 0;
    displaySpot(10, 10, &x, &y);
    const window::KeyArea& a = key("end");
    input.pointerMoved(a.box.x + 1, a.box.y + 1);
    EXPECT_TRUE(input.handCursor());
    input.pointerMoved(3, 200);  // the body beside the display
    EXPECT_FALSE(input.handCursor());
    input.pointerMoved(x, y);
    EXPECT_FALSE(input.handCursor());
    // The game's wish takes effect at once, without a pointer move. Once the pointer has left the
    // window the hand is gone, even though the wish is still set.
    input.setGameCursor(true);
    EXPECT_TRUE(input.handCursor());
    input.pointerLeft();
    EXPECT_FALSE(input.handCursor());
}

}  // namespace
