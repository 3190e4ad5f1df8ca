// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads: the one table of buttons, and a virtual gamepad of SDL plugged in, played and pulled out
// while the input runs, its presses reaching the game's window as phone keys.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "MessageQueue.h"
#include "platform/os/keys.h"
#include "platform/sdl/Gamepad.h"
#include "platform/web/PageGamepad.h"
#include "platform/window/HeldKeys.h"

using namespace testing_support;

namespace {

// The page's gamepad (the browser's standard layout) plays what the desktop's plays, button for button.
TEST(GamepadTable, ThePageGamepadsButtonsPlayTheDesktopsKeys)
{
    // The last two rows give the page's button as a bare number, 10 and 16. The test below expects
    // null from the desktop for the left stick's click and the guide button, so here the page must
    // give null for them too.
    const std::pair<SDL_GameControllerButton, int> sameButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, web::PAD_A},
        {SDL_CONTROLLER_BUTTON_B, web::PAD_B},
        {SDL_CONTROLLER_BUTTON_X, web::PAD_X},
        {SDL_CONTROLLER_BUTTON_Y, web::PAD_Y},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, web::PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, web::PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_BACK, web::PAD_BACK},
        {SDL_CONTROLLER_BUTTON_START, web::PAD_START},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, web::PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, web::PAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, web::PAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, web::PAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 10},
        {SDL_CONTROLLER_BUTTON_GUIDE, 16},
    };
    for (const auto& [desktop, page] : sameButtons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(desktop));
        const char* key = desktop::phoneKeyForButton(desktop);
        const os::PhoneKey* pageKey = web::phoneKeyForPadButton(page);
        // The two sides answer in different forms: the desktop gives a key's name or null, the
        // page a pointer to a key. The name is looked up first, so the pointers are equal when
        // both mean the same entry, and a button that plays nothing must be null on both sides.
        EXPECT_EQ(pageKey, key != nullptr ? os::findPhoneKey(key) : nullptr);
    }
    // The sign picks the direction along an axis: -1 is left or up, 1 is right or down, and 0, the
    // stick at rest, gives no key.
    EXPECT_EQ(web::phoneKeyForStick(web::PAD_STICK_ACROSS, -1), os::findPhoneKey("left"));
    EXPECT_EQ(web::phoneKeyForStick(web::PAD_STICK_ACROSS, 1), os::findPhoneKey("right"));
    EXPECT_EQ(web::phoneKeyForStick(web::PAD_STICK_DOWN, -1), os::findPhoneKey("up"));
    EXPECT_EQ(web::phoneKeyForStick(web::PAD_STICK_DOWN, 1), os::findPhoneKey("down"));
    EXPECT_EQ(web::phoneKeyForStick(web::PAD_STICK_DOWN, 0), nullptr);
    EXPECT_EQ(web::phoneKeyForStick(web::PAD_UP, 1), nullptr) << "a button is no stick";
}

TEST(GamepadTable, EachButtonPlaysItsPhoneKey)
{
    struct Case {
        SDL_GameControllerButton button;
        const char* key;  // null: the button plays nothing
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
        {SDL_CONTROLLER_BUTTON_A, "action"},        {SDL_CONTROLLER_BUTTON_B, "back"},
        {SDL_CONTROLLER_BUTTON_X, "1"},             {SDL_CONTROLLER_BUTTON_Y, "3"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "7"},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "9"},
        {SDL_CONTROLLER_BUTTON_START, "soft2"},     {SDL_CONTROLLER_BUTTON_BACK, "soft1"},
        {SDL_CONTROLLER_BUTTON_GUIDE, nullptr},     {SDL_CONTROLLER_BUTTON_LEFTSTICK, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        const char* key = desktop::phoneKeyForButton(c.button);
        if (c.key == nullptr) {
            EXPECT_EQ(key, nullptr);
        } else {
            // Stops the test here on null, since the lookup two lines down takes the name as it
            // is.
            ASSERT_NE(key, nullptr);
            EXPECT_STREQ(key, c.key);
            EXPECT_NE(os::findPhoneKey(key), nullptr) << "a key of the key table";
        }
    }
}

// Plays a virtual SDL gamepad through the same event path as a real one. Each helper changes the
// pad and then pumps, so the resulting messages are queued by the time it returns and a test can
// compare them with takeMessages().
class VirtualGamepad : public ::testing::Test {
protected:
    void SetUp() override
    {
        bootGameOnce();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Clears what starting the game has queued, so that a test sees the messages of its own
        // presses.
        takeMessages();
    }
    void TearDown() override
    {
        // The pads are closed while SDL's subsystem still runs and the input still exists. The
        // last takeMessages() keeps anything queued here out of the next test.
        pads.closeAll(&input);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        takeMessages();
    }

    void plugIn()
    {
        // The pad gets as many axes and buttons as SDL's controller enums have, so button() and
        // stick() can pass those constants as plain indexes.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The pump delivers SDL's event for the new device, upon which the pads open it. SDL finds
        // a joystick by its instance id only once it is open, so the lookup has to come after
        // this.
        pump();
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the gamepad was not opened";
    }
    void pullOut()
    {
        SDL_JoystickDetachVirtual(device);
        // With -1 TearDown does not detach the device a second time. The joystick pointer is
        // dropped before the pump, as the pads close the device there.
        device = -1;
        joystick = nullptr;
        pump();
    }
    // Lets SDL read the gamepad and hands its events over, as the desktop backend does.
    void pump()
    {
        // Values set on a virtual joystick show up as events only after SDL updates its joysticks,
        // which pumping does.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) pads.handle(event, input, now);
    }
    void button(SDL_GameControllerButton b, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }
    void stick(SDL_GameControllerAxis axis, int value)
    {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
        pump();
    }

    window::WindowPicture picture;
    // Bound to the picture, which must therefore be declared before it: members are built in order
    // of declaration.
    window::WindowInput input{picture};
    desktop::Gamepads pads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    // The clock stands still at 50000, so repeats come only when a test asks for them with a later
    // time.
    os::DWORD now = 50000;
};

TEST_F(VirtualGamepad, ButtonsPlayThePhoneKeysAndAHeldDirectionRepeats)
{
    plugIn();
    ASSERT_EQ(pads.count(), 1);
    takeMessages();

    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_START, false);
    // A digit key also sends its character between down and up; the action key and the soft key
    // send none.
    EXPECT_EQ(takeMessages(), (std::vector<QueuedMessage>{keyDown(os::VK_TACTION), keyUp(os::VK_TACTION), keyDown('7'),
                                                          character('7'), keyUp('7'), keyDown(os::VK_TSOFT2),
                                                          keyUp(os::VK_TSOFT2)}));

    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // The press was made at 50000, so asking at 50000 plus the delay is the first moment a repeat
    // is due: one more key down, before the single key up.
    input.repeatDue(now + window::KEY_REPEAT_DELAY);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(takeMessages(), (std::vector<QueuedMessage>{keyDown(os::VK_DOWN), keyDown(os::VK_DOWN), keyUp(os::VK_DOWN)}));
}

TEST_F(VirtualGamepad, TheLeftStickIsTheJoystickWithItsMarksApart)
{
    plugIn();
    takeMessages();
    stick(SDL_CONTROLLER_AXIS_LEFTX, -desktop::kStickPress + 1);  // not far enough
    EXPECT_TRUE(takeMessages().empty());
    stick(SDL_CONTROLLER_AXIS_LEFTX, -desktop::kStickPress);
    // A stick drawn back exactly to the release mark still counts as held, so one key down is
    // expected and no key up.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -desktop::kStickRelease);  // held between the marks
    EXPECT_EQ(takeMessages(), std::vector<QueuedMessage>{keyDown(os::VK_LEFT)});
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(takeMessages(), (std::vector<QueuedMessage>{keyUp(os::VK_LEFT), keyDown(os::VK_DOWN), keyUp(os::VK_DOWN)}));
}

TEST_F(VirtualGamepad, PluggedOutWithAButtonHeldTheKeyGoesUpAndPluggedInAgainItPlays)
{
    plugIn();
    button(SDL_CONTROLLER_BUTTON_B, true);
    // Drops the press itself, so that the key up expected below can only come from pulling the pad
    // out.
    takeMessages();
    pullOut();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(takeMessages(), std::vector<QueuedMessage>{keyUp(os::VK_TBACK)});
    os::DWORD next = 0;
    // A key still held would go on repeating with no gamepad left to release it.
    EXPECT_FALSE(input.nextRepeat(&next)) << "nothing is left held";

    plugIn();
    EXPECT_EQ(pads.count(), 1);
    takeMessages();
    button(SDL_CONTROLLER_BUTTON_Y, true);
    button(SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_EQ(takeMessages(), (std::vector<QueuedMessage>{keyDown('3'), character('3'), keyUp('3')}));
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
