// SPDX-License-Identifier: GPL-3.0-or-later
// The stylus messages the window procedure receives, queued until the main loop hands them to the
// current screen, which turns them into what the keys would do; and the pointer's look over the
// display, which says whether a tap there would do anything.
#pragma once

#include "platform/os/types.h"

class Application;
struct PhoneInput;

// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK and WM_MOUSEWHEEL. A move without the
// button only sets the cursor's look (by the game's screen, once there is a game); the rest wait for
// the frame.
void onPointerMessage(PhoneInput& input, const Application* app, os::UINT message, os::WPARAM wParam, os::LPARAM lParam);
// At the start of a frame, after the keys: every pointer event waiting, in the order it came.
void handlePointerInput(Application& app);
