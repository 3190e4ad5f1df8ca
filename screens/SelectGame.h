// SPDX-License-Identifier: GPL-3.0-or-later
// The Select Game screen: the game number typed on the number pad, and the won and lost lists shown
// side by side in pages of ten, with their reset. A tap on an entry makes that game the one to play;
// a tap on a list's scroll bar over or under its thumb turns its page; the wheel scrolls the list.
#pragma once

#include <cstdint>

class Application;

struct SelectGameScreen {
    int32_t wonListTop = 0;   // the first entry shown of each list
    int32_t lostListTop = 0;
    uint8_t wonListFocused = 1;  // Up and Down scroll the won list, else the lost one
    uint8_t clearListsPending = 0;  // Action marked both lists to be emptied when Done is pressed
};

void openSelectGame(Application& app);
// The tick count at which the entry field's blinking cursor next changes, after the time given.
uint32_t selectGameCursorChangesAt(uint32_t now);
