// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own key numbers, handed from the key latches to the dispatcher.
#pragma once

#include <cstdint>

enum KeyCode : int32_t {
    KEY_0 = 0,
    KEY_1 = 1,
    KEY_2 = 2,
    KEY_3 = 3,
    KEY_4 = 4,
    KEY_5 = 5,
    KEY_6 = 6,
    KEY_7 = 7,
    KEY_8 = 8,
    KEY_9 = 9,
    KEY_STAR = 10,
    KEY_UNUSED = 11,
    KEY_SOFT1 = 12,
    KEY_SOFT2 = 13,
    KEY_END = 14,
    KEY_TALK = 15,
    KEY_HOME = 16,
    KEY_BACK = 17,
    KEY_LEFT = 18,
    KEY_RIGHT = 19,
    KEY_UP = 20,
    KEY_DOWN = 21,
    KEY_ACTION = 22,
};
