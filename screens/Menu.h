// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: eight rows, the hub through which every other screen is reached. A tap on a row
// enters its item.
#pragma once

#include <cstdint>

class Application;
struct Screen;

struct MenuScreen {
    int32_t cursor = 0;  // the row Action enters
};

// Soft key 2 during play: the menu opens at its first row, and leads back to where it was opened.
void openMenu(Application& app);

extern const Screen kMenuScreen;
