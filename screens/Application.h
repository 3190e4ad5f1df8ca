// SPDX-License-Identifier: GPL-3.0-or-later
// The running game: the game in play with its records and options, every screen's own state, the
// pointer's stroke, and the phone it runs on (its keys and pointer waiting, and its shell). The shell
// makes one for its window; a test may make as many as it likes, each apart from the others.
#pragma once

#include "game/GameController.h"
#include "screens/Board.h"
#include "screens/Menu.h"
#include "screens/Options.h"
#include "screens/PhoneInput.h"
#include "screens/PhoneShell.h"
#include "screens/PointerStroke.h"
#include "screens/RulesPages.h"
#include "screens/SelectGame.h"

class MoveFeedback;
struct Settings;

// Each screen's own state, kept while the game goes from screen to screen.
struct ScreenStates {
    BoardScreen board;
    MenuScreen menu;
    OptionsScreen options;
    SelectGameScreen selectGame;
    TextPages rules = TextPages::rules();
    TextPages help = TextPages::help();
};

class Application {
public:
    // The game takes the settings record over (none: nothing is loaded or stored); its moves show
    // through the feedback.
    Application(MoveFeedback& feedback, Settings* settings, PhoneInput& input, PhoneShell& shell)
        : game(feedback, settings), input(input), shell(shell)
    {
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    GameController game;
    ScreenStates screens;
    PointerStroke stroke;
    PhoneInput& input;
    PhoneShell& shell;
};
