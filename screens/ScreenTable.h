// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the game's screens: for each screen state, what it draws, what its keys do and
// what Back does on it.
#pragma once

#include <cstdint>

#include "game/ScreenState.h"

class FreecellGame;
class Surface;

struct Screen {
    ScreenState state;
    // Draws the screen (advancing the splash timer and the deal where they run).
    void (*draw)(FreecellGame& game, Surface& surface);
    // Takes a key the global rules left to the screen; null: the screen takes no keys.
    bool (*key)(FreecellGame& game, int32_t key);
    // Back on this screen; null: Back sends the game to the background.
    void (*back)(FreecellGame& game);
};

// The screen of the state, or null for a state no screen has.
const Screen* screenFor(ScreenState state);
// Draws the current screen (advancing the splash timer and the deal).
void drawScreen(FreecellGame& game, Surface& surface);
