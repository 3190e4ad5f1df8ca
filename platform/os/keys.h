// SPDX-License-Identifier: GPL-3.0-or-later
// Virtual-key codes of the phone's keypad.
#pragma once

#include "platform/os/types.h"

namespace os {

constexpr WORD VK_RETURN = 0x0D;   // action
constexpr WORD VK_ESCAPE = 0x1B;   // back
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_LWIN = 0x5B;     // home
constexpr WORD VK_F1 = 0x70;       // soft key 1
constexpr WORD VK_F2 = 0x71;       // soft key 2
constexpr WORD VK_F3 = 0x72;       // talk
constexpr WORD VK_F4 = 0x73;       // end
constexpr WORD VK_F8 = 0x77;       // star
constexpr WORD VK_F9 = 0x78;       // hash
constexpr WORD VK_OFF = 0xDF;      // power

constexpr WORD VK_TSOFT1 = VK_F1;
constexpr WORD VK_TSOFT2 = VK_F2;
constexpr WORD VK_TTALK = VK_F3;
constexpr WORD VK_TEND = VK_F4;
constexpr WORD VK_THOME = VK_LWIN;
constexpr WORD VK_TBACK = VK_ESCAPE;
constexpr WORD VK_TACTION = VK_RETURN;
constexpr WORD VK_TSTAR = VK_F8;
constexpr WORD VK_TPOUND = VK_F9;

}  // namespace os
