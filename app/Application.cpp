// Building the top object: the board first, then the controller, then the board's images and shoe.
#include "app/Application.h"

#include "app/GameController.h"
#include "game/FreecellGame.h"

Application* theApplication = nullptr;

Application* createApplication()
{
    theApplication = new Application();
    theApplication->game = new FreecellGame(theApplication);
    theApplication->controller = new GameController(theApplication);
    theApplication->game->loadImages();
    theApplication->controller->screenState = Splash;
    return theApplication;
}
