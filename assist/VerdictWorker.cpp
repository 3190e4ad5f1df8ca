// SPDX-License-Identifier: GPL-3.0-or-later
// The worker thread of the live verdict.
#include "assist/VerdictWorker.h"

namespace assist {

VerdictWorker::VerdictWorker(SolveSettings settings) : settings(settings), worker([this] { run(); }) {}

VerdictWorker::~VerdictWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        cancel = true;
    }
    wake.notify_one();
    worker.join();
}

void VerdictWorker::submit(const rules::PlayedGame& game)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (latest && sameGame(*latest, game)) return;
        latest = game;
        pending = game;
        ++generation;
        cancel = true;
    }
    wake.notify_one();
}

std::optional<GameVerdict> VerdictWorker::verdict()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (resultGeneration != generation) return std::nullopt;
    return result;
}

bool VerdictWorker::thinking()
{
    std::lock_guard<std::mutex> lock(mutex);
    return generation != 0 && resultGeneration != generation;
}

void VerdictWorker::run()
{
    PositionSolver solver(settings);
    VerdictMemory memory;
    int32_t memoryGame = -1;
    for (;;) {
        rules::PlayedGame game;
        uint64_t taken = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || pending.has_value(); });
            if (stopping) return;
            game = std::move(*pending);
            pending.reset();
            taken = generation;
            cancel = false;
        }
        if (game.gameNumber != memoryGame) {
            // What was known of another deal's positions will not be asked again.
            memory = VerdictMemory();
            memoryGame = game.gameNumber;
        }
        GameVerdict judged = judgeGame(game, solver, &cancel, &memory);
        std::lock_guard<std::mutex> lock(mutex);
        if (taken != generation) {
            ++cancelledSearches;
            continue;
        }
        result = std::move(judged);
        resultGeneration = taken;
    }
}

}  // namespace assist
