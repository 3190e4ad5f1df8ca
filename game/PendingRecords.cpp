// Temporary: the game records until the persistence lands. Takes the options over from the settings.
// Whoever implements one of these removes it here; the file goes when it is empty.
#include "app/Application.h"
#include "app/GameController.h"
#include "game/FreecellGame.h"
#include "store/Settings.h"

void GameController::setCardBackChoice(int32_t index) { cardBackChoice = index < 0 ? 0 : index > 8 ? 8 : index; }

void GameController::loadRecords()
{
    if (settings == nullptr) return;
    setCardBackChoice(settings->CardBack);
    application->game->currentTheme = cardBackChoice;
    animationSpeed = settings->AnimationSpeed < 0 ? 0 : settings->AnimationSpeed > 10 ? 10 : settings->AnimationSpeed;
    soundsOn = settings->SoundsOn == 1;
    autoplay = settings->AutoplayHomecells == 1;
    gameNumber = settings->GameNum;
}
bool GameController::saveRecords() { return true; }
void GameController::recordWin() {}
void GameController::recordLoss(int32_t) {}
void GameController::trimLostGames() {}
