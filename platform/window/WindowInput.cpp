// SPDX-License-Identifier: GPL-3.0-or-later
// Turning mouse events on the window picture into phone keys and stylus messages.
#include "platform/window/WindowInput.h"

#include <cstdlib>

#include "platform/os/backend.h"
#include "platform/os/messages.h"

namespace window {

// Button and move messages go through here, so that pointerMoved can compare with the last point
// posted. The wheel posts by itself and leaves that point alone.
void WindowInput::postPointer(os::UINT message, os::WPARAM buttons, int x, int y)
{
    lastDisplayX_ = x;
    lastDisplayY_ = y;
    os::postInput(message, buttons, os::MAKELPARAM(x, y));
}

// Sets the light of every drawn key afresh from held_, so that a key let go by one holder goes by
// what held_ says as a whole.
void WindowInput::showHeld()
{
    for (const KeyArea& area : picture_.layout().keys) picture_.setKeyLit(area.index, held_.held(area.index));
}

void WindowInput::buttonDown(int x, int y, os::DWORD now)
{
    const Hit hit = hitAt(picture_.layout(), x, y);
    hover_ = hit.kind;
    if (hit.kind == Hit::Display) {
        // After a press at time 1000 on display point (50, 60), one at 1400 on (52, 59) makes a
        // pair at the default distance: 400 is within 500, and 2 and 1 are within 2.
        const bool twice = lastPressOnDisplay_ && now - lastPressTime_ <= DOUBLE_CLICK_TIME &&
                           std::abs(hit.x - lastPressX_) <= doubleClickDistance_ &&
                           std::abs(hit.y - lastPressY_) <= doubleClickDistance_;
        // From here until the release, moves go to the display's stroke wherever the pointer is.
        capture_ = Capture::Display;
        postPointer(twice ? os::WM_LBUTTONDBLCLK : os::WM_LBUTTONDOWN, os::MK_LBUTTON, hit.x, hit.y);
        // A third press starts a new pair.
        lastPressOnDisplay_ = !twice;
        lastPressTime_ = now;
        lastPressX_ = hit.x;
        lastPressY_ = hit.y;
        return;
    }
    // A press anywhere else breaks the pair, so display presses before and after it are no
    // double-click.
    lastPressOnDisplay_ = false;
    if (hit.kind == Hit::Panel) {
        // The panel's own point, at scale 1: the game knows what it drew there.
        const int s = picture_.layout().scale;
        // The hit is in window pixels from the panel's corner: at scale 3, 100 becomes 33.
        os::postInput(os::WM_PANEL_CLICK, 0, os::MAKELPARAM(hit.x / s, hit.y / s));
        return;
    }
    if (hit.kind == Hit::Key) {
        capture_ = Capture::Key;
        capturedKey_ = hit.key->index;
        held_.press(HOLDER_POINTER, hit.key->index, now);
        showHeld();
    }
}

void WindowInput::buttonUp(int x, int y, os::DWORD /*now*/)
{
    if (capture_ == Capture::Display) {
        // The release may lie outside the display, so its point can be negative or past the edge.
        int dx = 0, dy = 0;
        displayPointAt(picture_.layout(), x, y, &dx, &dy);
        postPointer(os::WM_LBUTTONUP, 0, dx, dy);
    } else if (capture_ == Capture::Key) {
        held_.release(HOLDER_POINTER);
        showHeld();
    }
    capture_ = Capture::None;
    capturedKey_ = -1;
    hover_ = hitAt(picture_.layout(), x, y).kind;
}

void WindowInput::pointerMoved(int x, int y)
{
    const Hit hit = hitAt(picture_.layout(), x, y);
    hover_ = hit.kind;
    if (capture_ == Capture::Display) {
        // The stroke goes on outside the display, as the game's window holds the pointer.
        int dx = 0, dy = 0;
        displayPointAt(picture_.layout(), x, y, &dx, &dy);
        // At scale 3, nine window pixels share one display point; moves among them post nothing.
        if (dx != lastDisplayX_ || dy != lastDisplayY_) postPointer(os::WM_MOUSEMOVE, os::MK_LBUTTON, dx, dy);
        return;
    }
    if (capture_ == Capture::Key) {
        // Slid off its key, the pointer lets it go, as a finger would.
        if (hit.kind != Hit::Key || hit.key->index != capturedKey_) {
            held_.release(HOLDER_POINTER);
            showHeld();
            // With the capture gone, sliding back onto the key does not press it again; that takes
            // a new buttonDown.
            capture_ = Capture::None;
            capturedKey_ = -1;
        }
        return;
    }
    if (hit.kind == Hit::Display && (hit.x != lastDisplayX_ || hit.y != lastDisplayY_)) {
        postPointer(os::WM_MOUSEMOVE, 0, hit.x, hit.y);
    }
}

void WindowInput::wheel(int x, int y, int steps)
{
    const Hit hit = hitAt(picture_.layout(), x, y);
    if (hit.kind != Hit::Display || steps == 0) return;
    const os::WPARAM buttons = capture_ == Capture::Display ? os::MK_LBUTTON : 0;
    os::postInput(os::WM_MOUSEWHEEL, os::MAKEWHEELWPARAM(steps * os::WHEEL_DELTA, buttons), os::MAKELPARAM(hit.x, hit.y));
}

void WindowInput::pointerLeft()
{
    hover_ = Hit::Nothing;
    // Only a key is let go here. A stroke on the display keeps its capture until buttonUp or
    // focusLost.
    if (capture_ == Capture::Key) {
        held_.release(HOLDER_POINTER);
        showHeld();
        capture_ = Capture::None;
        capturedKey_ = -1;
    }
}

void WindowInput::focusLost()
{
    // A stroke cut short ends off the display, so that it drops nothing anywhere.
    if (capture_ == Capture::Display) postPointer(os::WM_LBUTTONUP, 0, -1, -1);
    capture_ = Capture::None;
    capturedKey_ = -1;
    // Lets go of the keys of every holder, not just the pointer's.
    held_.releaseAll();
    showHeld();
}

void WindowInput::holdKey(int holder, const os::PhoneKey* key, os::DWORD now)
{
    if (key == nullptr) {
        held_.release(holder);
    } else {
        // The key is matched by its address, so it must point into the phone key table itself; a
        // copy matches nothing and presses nothing.
        for (int i = 0; i < os::phoneKeyCount(); ++i) {
            if (&os::phoneKeys()[i] == key) held_.press(holder, i, now);
        }
    }
    showHeld();
}

bool WindowInput::handCursor() const
{
    // During a stroke the game's answer decides even when the pointer is outside the display.
    if (capture_ == Capture::Display || hover_ == Hit::Display) return gameHand_;
    return hover_ == Hit::Key || capture_ == Capture::Key;
}

}  // namespace window
