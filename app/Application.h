// The single top object of the game, reached through one global pointer.
#pragma once

class FreecellGame;
class GameController;

class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    GameController* controller = nullptr;
    FreecellGame* game = nullptr;
};

extern Application* theApplication;

// Builds the Application: the board first, then the controller (which takes the settings over), then
// the board's images and shoe; the screen state becomes Splash.
Application* createApplication();

inline GameController& controller() { return *theApplication->controller; }
inline FreecellGame& board() { return *theApplication->game; }
