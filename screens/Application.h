// SPDX-License-Identifier: GPL-3.0-or-later
// The running game: the game in play with its records and options, the pointer's stroke, the phone it
// runs on (its keys and pointer waiting, and its shell), and each screen's own state, which the screen
// declares in its own file. The shell makes one for its window; a test may make as many as it likes,
// each apart from the others.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "game/GameController.h"
#include "screens/PhoneInput.h"
#include "screens/PhoneShell.h"
#include "screens/PointerStroke.h"

class MoveFeedback;
struct Settings;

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

    // A screen's own state (the menu's cursor, the lists' tops), kept while the game goes from screen
    // to screen: made with its start values the first time it is asked for.
    template <typename State>
    State& screen()
    {
        return heldState<State>();
    }
    template <typename State>
    const State& screen() const
    {
        return heldState<State>();
    }

    GameController game;
    PointerStroke stroke;
    PhoneInput& input;
    PhoneShell& shell;

private:
    struct OwnState {
        virtual ~OwnState() = default;
    };
    template <typename State>
    struct Held : OwnState {
        State state;
    };
    // Made on the first look, even a look that only reads it: it holds its start values then.
    template <typename State>
    State& heldState() const
    {
        std::unique_ptr<OwnState>& held = screens[std::type_index(typeid(State))];
        if (!held) held = std::make_unique<Held<State>>();
        return static_cast<Held<State>&>(*held).state;
    }
    // By the type each screen declares for its state.
    mutable std::unordered_map<std::type_index, std::unique_ptr<OwnState>> screens;
};
