// SPDX-License-Identifier: GPL-3.0-or-later
// The number of the current screen, which decides what is drawn and who receives a key.
#pragma once

#include <cstdint>

enum ScreenState : int32_t {
    Splash = 1,
    EmptyTable = 2,
    Dealing = 3,
    Playing = 4,
    GameWon = 5,
    Menu = 20,
    Statistics = 21,
    SelectGame = 22,
    Options = 23,
    About = 24,
    Rules = 25,
    Help = 26,
    ConfirmNewGame = 27,
};

// The states in which the board is in play: dealt, being played, or won.
constexpr bool inPlay(ScreenState state) { return state == Dealing || state == Playing || state == GameWon; }
