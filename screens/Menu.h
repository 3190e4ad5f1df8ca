// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: eight rows, the hub through which every other screen is reached. A tap on a row
// enters its item.
#pragma once

#include <cstdint>

// The menu's own state; it opens from play at its first row.
struct MenuScreen {
    int32_t cursor = 0;  // the row Action enters
};
