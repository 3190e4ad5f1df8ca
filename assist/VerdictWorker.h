// SPDX-License-Identifier: GPL-3.0-or-later
// The live verdict: a worker thread that judges the game each time it is handed a new position, and
// gives up the search of the position before where the new one does not need it. The game's thread hands positions over and collects
// verdicts without ever waiting for a search (each call holds a lock only to copy a small value).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "assist/VerdictSource.h"

namespace assist {

class VerdictWorker : public VerdictSource {
public:
    explicit VerdictWorker(SolveSettings settings = {});
    ~VerdictWorker();
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    // The game as it is now. A game like the one last handed over (the same table, moves and automatic
    // play) changes nothing; any other cancels the search under way unless it goes on from the game
    // being judged (the same deal, more moves), whose judging it needs.
    void submit(const rules::PlayedGame& game) override;
    // The verdict on the game last handed over, once it is there.
    std::optional<GameVerdict> verdict() override;
    // A game was handed over and its verdict is not there yet.
    bool thinking() override;
    // How many searches were given up for a newer position (for tests and benchmarks).
    uint64_t cancelledCount() const { return cancelledSearches.load(); }
    // The worker has taken a game and judges it (for tests: a search under way).
    bool judgingNow() const;

private:
    void run();
    // The later game is the earlier one with moves made since.
    static bool continues(const rules::PlayedGame& later, const rules::PlayedGame& earlier);

    SolveSettings settings;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::optional<rules::PlayedGame> pending;  // handed over, not yet taken by the worker
    std::optional<rules::PlayedGame> latest;   // the last handed over
    std::optional<rules::PlayedGame> judging;  // taken by the worker, its verdict not yet there
    uint64_t generation = 0;                   // counts the games handed over
    std::optional<GameVerdict> result;         // for the game of resultGeneration
    uint64_t resultGeneration = 0;
    bool stopping = false;
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> cancelledSearches{0};
    std::thread worker;  // last: it starts once everything above is made
};

}  // namespace assist
