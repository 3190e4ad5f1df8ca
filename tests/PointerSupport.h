// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer input for the in-process game: stylus messages at display points posted to the game's
// window as the platform delivers them, the frames run after them as the script's tap does, and the
// display points of the board's places.
#pragma once

#include <cstdint>

#include "GameFixture.h"
#include "gfx/TableLayout.h"
#include "platform/os/messages.h"

namespace testing_support {

struct Spot {
    int x;
    int y;
};

inline void postPointer(os::UINT message, Spot at, os::WPARAM buttons)
{
    os::postInput(message, buttons, os::MAKELPARAM(at.x, at.y));
}

inline void pointerDown(Spot at) { postPointer(os::WM_LBUTTONDOWN, at, os::MK_LBUTTON); }
inline void pointerMove(Spot at, bool held = true) { postPointer(os::WM_MOUSEMOVE, at, held ? os::MK_LBUTTON : 0); }
inline void pointerUp(Spot at) { postPointer(os::WM_LBUTTONUP, at, 0); }

// Button down and up, then two frames: the tap of a script.
inline void tap(Spot at)
{
    pointerDown(at);
    pointerUp(at);
    runFrames(2);
}

inline void doubleTap(Spot at)
{
    pointerDown(at);
    pointerUp(at);
    postPointer(os::WM_LBUTTONDBLCLK, at, os::MK_LBUTTON);
    pointerUp(at);
    runFrames(2);
}

// Pressed at one point, carried in a few steps to another and let go there.
inline void drag(Spot from, Spot to)
{
    pointerDown(from);
    runFrames(2);
    for (int step = 1; step <= 4; ++step) {
        pointerMove(Spot{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        runFrames(2);
    }
    pointerUp(to);
    runFrames(2);
}

inline void turnWheel(Spot at, int steps)
{
    os::postInput(os::WM_MOUSEWHEEL, os::MAKEWHEELWPARAM(steps * os::WHEEL_DELTA, 0), os::MAKELPARAM(at.x, at.y));
    runFrames(2);
}

// Middle of the column's card area, of a free cell, of a home cell; the banner.
inline Spot columnPoint(int column, int y = 120) { return Spot{COLUMN_X + SLOT_PITCH * column + CARD_WIDTH / 2, y}; }
inline Spot freeCellPoint(int cell) { return Spot{FREE_CELL_X + SLOT_PITCH * cell + CARD_WIDTH / 2, CELL_ROW_Y + 15}; }
inline Spot homeCellPoint(int cell) { return Spot{HOME_CELL_X + SLOT_PITCH * cell + CARD_WIDTH / 2, CELL_ROW_Y + 15}; }
inline Spot bannerPoint() { return Spot{BANNER_X + BANNER_WIDTH / 2, BANNER_Y + BANNER_HEIGHT / 2}; }
// The soft keys' label boxes.
inline Spot softKey1Point() { return Spot{40, 210}; }
inline Spot softKey2Point() { return Spot{130, 210}; }

}  // namespace testing_support
