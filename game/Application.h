// SPDX-License-Identifier: GPL-3.0-or-later
// The single top object of the game, reached through one global pointer: the board, the controller
// and what their moves show.
#pragma once

class FreecellGame;
class GameController;
class MoveFeedback;

class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // What the moves show; the silent feedback until start-up gives the app's.
    MoveFeedback& feedback() const;

    GameController* controller = nullptr;
    FreecellGame* game = nullptr;
    MoveFeedback* shownMoves = nullptr;
};

extern Application* theApplication;

inline GameController& controller() { return *theApplication->controller; }
inline FreecellGame& board() { return *theApplication->game; }
