// SPDX-License-Identifier: GPL-3.0-or-later
// The live verdict's worker: it judges the game last handed over, gives up older positions, knows
// from the positions it judged before which move lost the game, and never makes the caller wait.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "assist/Notation.h"
#include "assist/VerdictWorker.h"
#include "rules/Deal.h"

namespace {

using assist::Outcome;

// Deal 17 after the moves, in notation, each followed by the automatic play.
rules::PlayedGame dealSeventeenAfter(const std::vector<std::string>& moves)
{
    rules::PlayedGame game;
    game.table = rules::dealtTable(17);
    game.gameNumber = 17;
    game.dealt = true;
    for (const std::string& text : moves) {
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(game.table, text);
        EXPECT_TRUE(move) << text;
        if (!move) break;
        rules::applyMove(game.table, *move);
        game.moves.push_back(*move);
        for (const rules::PlayerMove& home : rules::runAutoplay(game.table)) game.moves.push_back(home);
    }
    return game;
}

// Waits for the worker's verdict (a minute at most, far more than any of these takes).
assist::GameVerdict awaitVerdict(assist::VerdictWorker& worker)
{
    for (int i = 0; i < 60000; ++i) {
        if (std::optional<assist::GameVerdict> verdict = worker.verdict()) return *verdict;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "no verdict";
    return {};
}

TEST(VerdictWorker, TheGameLastHandedOverIsJudged)
{
    assist::VerdictWorker worker;
    EXPECT_FALSE(worker.thinking());
    EXPECT_FALSE(worker.verdict());
    // Positions handed over one after the other, faster than they can be judged: only the last counts.
    std::vector<std::string> line = {"5a", "5b"};
    for (size_t n = 0; n <= line.size(); ++n) worker.submit(dealSeventeenAfter({line.begin(), line.begin() + n}));
    assist::GameVerdict verdict = awaitVerdict(worker);
    EXPECT_FALSE(worker.thinking());
    EXPECT_EQ(verdict.answer.outcome, Outcome::Winnable);
    EXPECT_EQ(verdict.lastWinnableMove, 2);
    rules::PlayedGame last = dealSeventeenAfter(line);
    EXPECT_TRUE(assist::lineWins(last.table, true, verdict.answer.line));

    // The same game again is no new question: the verdict stays.
    worker.submit(last);
    EXPECT_TRUE(worker.verdict());

    // The fatal third move: the worker knows the position before it was winnable.
    worker.submit(dealSeventeenAfter({"5a", "5b", "1c"}));
    verdict = awaitVerdict(worker);
    EXPECT_EQ(verdict.answer.outcome, Outcome::Lost);
    EXPECT_EQ(verdict.lastWinnableMove, 2);
    EXPECT_TRUE(verdict.answer.line.empty());
}

TEST(VerdictWorker, AHardSearchIsGivenUpForANewPosition)
{
    // Deal 570614 is lost, and proving it takes seconds: a new position cuts the search short.
    assist::VerdictWorker worker;
    rules::PlayedGame hard;
    hard.table = rules::dealtTable(570614);
    hard.gameNumber = 570614;
    hard.dealt = true;
    worker.submit(hard);
    // The worker takes it up (on a busy machine its thread may start late).
    for (int i = 0; i < 60000 && !worker.judgingNow(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(worker.judgingNow());
    EXPECT_TRUE(worker.thinking());
    // Handing over never waits for the search (which would take seconds).
    auto start = std::chrono::steady_clock::now();
    worker.submit(dealSeventeenAfter({}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "submit waited for the search";
    EXPECT_EQ(awaitVerdict(worker).answer.outcome, Outcome::Winnable);
    EXPECT_EQ(worker.cancelledCount(), 1u);
}

}  // namespace
