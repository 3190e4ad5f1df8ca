// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing benchmarks: a dealt board, one deal frame, the message box and, as the yardstick, one
// full-screen fill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/MainLoop.h"
#include "app/Shell.h"
#include "app/StartUp.h"
#include "game/BoardDrawing.h"
#include "game/GameController.h"
#include "gfx/Primitives.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/backend.h"
#include "platform/os/device.h"
#include "screens/Application.h"
#include "screens/MessageBoxDrawing.h"

namespace {

std::string deviceFolder;

void removeDevice()
{
    std::error_code ec;
    std::filesystem::remove_all(deviceFolder, ec);
}

// The whole game on the virtual clock and a scratch device, with game 1234 on the table.
GameController& dealtGame()
{
    static GameController* game = nullptr;
    static bool booted = [] {
        os::installBackend(new headless::HeadlessBackend({}, 100000));
        std::string pattern = (std::filesystem::temp_directory_path() / "freecell-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return false;
        deviceFolder = pattern;
        std::atexit(removeDevice);
        std::string error;
        if (!os::openDevice(deviceFolder, os::findDataFolder(), &error) || !openShell()) return false;
        GameController& gc = startUpGame().game;
        game = &gc;
        gc.animationSpeed = 0;  // a deal frame must not wait for its flight
        gc.state.gameNumber = 1234;
        gc.newGame(true);
        gc.screenState = Playing;
        return true;
    }();
    if (!booted) std::abort();
    return *game;
}

void BM_FullScreenFill(benchmark::State& state)
{
    Surface surface = screenSurface();
    dealtGame();
    for (auto _ : state) {
        VWRectangle(surface, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BOX_SOLID, COLOR_NAVY, COLOR_NAVY);
        benchmark::DoNotOptimize(backBuffer[SCREEN_WIDTH * SCREEN_HEIGHT - 1]);
    }
}
BENCHMARK(BM_FullScreenFill);

void BM_DrawBoard(benchmark::State& state)
{
    GameController& game = dealtGame();
    Surface surface = screenSurface();
    for (auto _ : state) {
        drawBoard(game, surface);
        benchmark::DoNotOptimize(backBuffer[SCREEN_WIDTH * SCREEN_HEIGHT - 1]);
    }
}
BENCHMARK(BM_DrawBoard);

// The fullest frame of the deal: 51 cards at rest and the last one landing.
void BM_DealFrame(benchmark::State& state)
{
    GameController& game = dealtGame();
    Surface surface = screenSurface();
    for (auto _ : state) {
        game.view.dealtCount = 51;
        drawDeal(game, surface, false);
        benchmark::DoNotOptimize(backBuffer[SCREEN_WIDTH * SCREEN_HEIGHT - 1]);
    }
    game.screenState = Playing;
}
BENCHMARK(BM_DealFrame);

void BM_MessageBoxDrawing(benchmark::State& state)
{
    dealtGame();
    Surface surface = screenSurface();
    const MessageLines lines("There is only enough room to move 4 cards, and you need to move 6.");
    for (auto _ : state) {
        drawMessageBox(surface, lines, "ERROR");
        benchmark::DoNotOptimize(backBuffer[SCREEN_WIDTH * SCREEN_HEIGHT - 1]);
    }
}
BENCHMARK(BM_MessageBoxDrawing);

}  // namespace
