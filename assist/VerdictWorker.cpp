// SPDX-License-Identifier: GPL-3.0-or-later
// The worker thread of the live verdict.
#include "assist/VerdictWorker.h"

#include <algorithm>

namespace assist {

// Hands games from the caller's thread to one worker thread through a single pending slot, so a
// newer game replaces one not yet taken. The mutex guards that slot, the generations and the
// result; the search runs without it and is told to stop through an atomic flag. A verdict is
// handed out only while its generation is still the latest.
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
        // What is held after a move depends on what was held before it: a game that goes on from the
        // one being judged needs that judging finished, any other makes it pointless.
        if (!judging || !continues(game, *judging)) cancel = true;
    }
    wake.notify_one();
}

std::optional<GameVerdict> VerdictWorker::verdict()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Before the first game both counters are 0, so this test passes and the still empty result is
    // returned.
    if (resultGeneration != generation) return std::nullopt;
    return result;
}

bool VerdictWorker::thinking()
{
    std::lock_guard<std::mutex> lock(mutex);
    return generation != 0 && resultGeneration != generation;
}

bool VerdictWorker::judgingNow() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return judging.has_value();
}

bool VerdictWorker::continues(const rules::PlayedGame& later, const rules::PlayedGame& earlier)
{
    return later.gameNumber == earlier.gameNumber && later.autoplay == earlier.autoplay && later.dealt == earlier.dealt &&
           later.moves.size() >= earlier.moves.size() &&
           std::equal(earlier.moves.begin(), earlier.moves.end(), later.moves.begin());
}

void VerdictWorker::run()
{
    // One judge serves every game, since what it holds after one carries over to the next.
    GameJudge judge(settings);
    for (;;) {
        rules::PlayedGame game;
        uint64_t taken = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || pending.has_value(); });
            // Tested before cancel is cleared below, under the lock the destructor sets both flags
            // with, so its cancel is never wiped out.
            if (stopping) return;
            game = std::move(*pending);
            pending.reset();
            taken = generation;
            cancel = false;
            judging = game;
        }
        GameVerdict judged = judge.judge(game, &cancel);
        std::lock_guard<std::mutex> lock(mutex);
        judging.reset();
        // With taken 4 and generation now 5, the verdict is dropped even if its judging ran to the
        // end.
        if (taken != generation) {
            ++cancelledSearches;
            continue;
        }
        result = std::move(judged);
        resultGeneration = taken;
    }
}

}  // namespace assist
