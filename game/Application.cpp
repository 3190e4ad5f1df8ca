// Building the top object: the board first, then the controller, then the board's images and shoe.
#include "game/Application.h"

#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/MoveFeedback.h"

Application* theApplication = nullptr;

MoveFeedback& Application::feedback() const
{
    static SilentMoves silent;
    return shownMoves != nullptr ? *shownMoves : silent;
}

Application* createApplication(MoveFeedback& feedback)
{
    theApplication = new Application();
    theApplication->shownMoves = &feedback;
    theApplication->game = new FreecellGame(theApplication);
    theApplication->controller = new GameController(theApplication);
    theApplication->game->loadImages();
    theApplication->controller->screenState = Splash;
    return theApplication;
}
