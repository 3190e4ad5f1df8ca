// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game in the test process: the shell opened once on a temporary device, the window's game
// started and dealt, and helpers to press keys and run frames on the virtual clock. Every test that
// uses it shares the window's one game, so each test starts by putting the game where it needs it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/MainLoop.h"
#include "app/Shell.h"
#include "app/StartUp.h"
#include "game/GameController.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "screens/Application.h"
#include "screens/ScreenTable.h"
#include "TestBackend.h"

namespace testing_support {

// Opens the shell and starts the game once per process; the splash runs out and the first deal is shown.
inline void bootGameOnce()
{
    static bool booted = [] {
        // Removed when the process ends, so that test runs leave no device folders behind.
        static TemporaryDevice device;
        (void)device;
        if (!openShell()) return false;
        Application& game = startUpGame();
        os::DWORD until = os::GetTickCount() + 2100;
        while (static_cast<int32_t>(os::GetTickCount() - until) < 0) runFrame(game);
        return true;
    }();
    ASSERT_TRUE(booted);
}

// The window's game, once booted.
inline Application& app() { return *runningGame(); }
inline GameController& controller() { return app().game; }
inline rules::GameState& state() { return app().game.state; }

inline void runFrames(int count)
{
    for (int i = 0; i < count; ++i) runFrame(app());
}

// Posts one phone key as the platform delivers it (a digit as its character).
inline void postKey(const std::string& name)
{
    if (!headless::pressKey(name)) ADD_FAILURE() << "unknown key " << name;
}

// Presses the keys at this moment and runs two frames, as the script's key command does.
inline void pressKeys(std::initializer_list<const char*> names)
{
    for (const char* name : names) postKey(name);
    runFrames(2);
}

// Deals the game number afresh and shows it at once (no deal animation), with the options given.
inline void dealGame(int32_t number, int32_t animationSpeed = 0, bool autoplay = true)
{
    GameController& gc = controller();
    gc.animationSpeed = animationSpeed;
    gc.state.autoplay = autoplay;
    gc.screenState = Playing;
    gc.state.gameNumber = number;
    gc.newGame(true);
    gc.screenState = Playing;
}

}  // namespace testing_support
