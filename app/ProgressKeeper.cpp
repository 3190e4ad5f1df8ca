// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings and records would keep, looked at before every wait and written when it changed.
#include "app/ProgressKeeper.h"

#include <cstdint>
#include <vector>

#include "app/Shell.h"
#include "game/GameController.h"
#include "platform/os/messages.h"
#include "screens/Application.h"

namespace {

std::vector<int32_t> kept;
std::vector<int32_t> now;
bool keptKnown = false;
bool saving = false;

// Cancel on these screens puts the backups back: nothing they change is the player's yet.
bool holdsBackups(ScreenState state)
{
    return state == Options || state == Statistics || state == SelectGame || state == ConfirmNewGame;
}

void keepWhatChanged()
{
    Application* app = runningGame();
    if (saving || app == nullptr) return;
    GameController& gc = app->game;
    if (holdsBackups(gc.screenState)) return;
    now = gc.keptProgress();
    if (keptKnown && now == kept) return;
    // The first look takes what the start-up's load has just saved.
    if (keptKnown) {
        saving = true;
        gc.saveKeptProgress();  // a failure is told by the device, and the phone's next save tries again
        saving = false;
    }
    kept.swap(now);
    keptKnown = true;
}

}  // namespace

void keepProgressAsItChanges() { os::SetBeforeWaitHook(keepWhatChanged); }
