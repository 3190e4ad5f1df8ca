// The splash screen, shown until 2000 ms after the images were loaded; then the first game is dealt.
#include "app/Application.h"
#include "app/GameController.h"
#include "app/MainLoop.h"
#include "game/FreecellGame.h"
#include "platform/Shell.h"
#include "platform/os/clock.h"
#include "screens/Screens.h"

namespace {
constexpr uint32_t kSplashTime = 2000;
}

void drawSplash(FreecellGame& game, Surface& /*surface*/)
{
    pumpMessages();
    if (static_cast<int32_t>(os::GetTickCount() - game.markTime) > static_cast<int32_t>(kSplashTime)) {
        controller().screenState = EmptyTable;
        startNewGame(false);
    }
}
