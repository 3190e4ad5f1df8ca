// SPDX-License-Identifier: GPL-3.0-or-later
// The window's input, the same for every backend: mouse events at window points become the drawn
// keys' presses (through the key table) or stylus messages at display points (posted to the game's
// window); keys held by other devices light their drawn keys. Times are the tick count.
#pragma once

#include "platform/os/keytable.h"
#include "platform/os/types.h"
#include "platform/window/HeldKeys.h"
#include "platform/window/WindowPicture.h"

namespace window {

// Two presses this close in time and place make a double-click.
constexpr os::DWORD DOUBLE_CLICK_TIME = 500;
constexpr int DOUBLE_CLICK_DISTANCE = 2;  // display pixels

class WindowInput {
public:
    explicit WindowInput(WindowPicture& picture) : picture_(picture) {}

    void buttonDown(int x, int y, os::DWORD now);
    // How far apart two presses may be and still make a double-click, in display pixels (a finger
    // lands less exactly than a mouse); DOUBLE_CLICK_DISTANCE unless set.
    void setDoubleClickDistance(int displayPixels) { doubleClickDistance_ = displayPixels; }
    void buttonUp(int x, int y, os::DWORD now);
    // The pointer moved, with or without the button held.
    void pointerMoved(int x, int y);
    // Wheel steps: positive turned away from the user.
    void wheel(int x, int y, int steps);
    // The pointer left the window, or the window lost the focus: nothing stays held by the pointer (a
    // stroke on the display ends outside it).
    void pointerLeft();
    void focusLost();

    // A key held by a gamepad's control or a keyboard key (see HeldKeys); null releases what the holder held.
    void holdKey(int holder, const os::PhoneKey* key, os::DWORD now);

    void repeatDue(os::DWORD now) { held_.repeatDue(now); }
    bool nextRepeat(os::DWORD* when) const { return held_.nextRepeat(when); }

    // The game's answer for the display: whether the point there can be clicked.
    void setGameCursor(bool hand) { gameHand_ = hand; }
    // Whether the cursor should be the hand now.
    bool handCursor() const;
    // Whether the pointer holds the button on the display (a stroke the game follows).
    bool strokeOnDisplay() const { return capture_ == Capture::Display; }

private:
    enum class Capture { None, Display, Key };

    void postPointer(os::UINT message, os::WPARAM buttons, int x, int y);
    void showHeld();

    WindowPicture& picture_;
    HeldKeys held_;
    Capture capture_ = Capture::None;
    int capturedKey_ = -1;
    Hit::Kind hover_ = Hit::Nothing;
    bool gameHand_ = false;
    int lastDisplayX_ = -10000;
    int lastDisplayY_ = -10000;
    bool lastPressOnDisplay_ = false;
    int doubleClickDistance_ = DOUBLE_CLICK_DISTANCE;
    os::DWORD lastPressTime_ = 0;
    int lastPressX_ = 0;
    int lastPressY_ = 0;
};

}  // namespace window
