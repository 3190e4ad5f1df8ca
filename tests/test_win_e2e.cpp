// SPDX-License-Identifier: GPL-3.0-or-later
// A whole deal won from the keys alone, through the real program run headless: the deal is solved by
// the tests' own solver (which plays the automatic play as the game does) and turned into key presses.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "HeadlessRun.h"
#include "Solver.h"
#include "game/DealListing.h"

using testing_support::HeadlessRun;
using testing_support::setHiveValue;

namespace {

constexpr int32_t kGameNumber = 617;

int countSounds(const nlohmann::json& state, int kind)
{
    int n = 0;
    for (const auto& sound : state["sounds"]) n += sound["kind"] == kind ? 1 : 0;
    return n;
}

TEST(WinEndToEnd, AWholeDealIsWonFromTheKeysAlone)
{
    HeadlessRun run;
    // The first run sets up the device and writes the baseline settings.
    ASSERT_EQ(run.run("wait 100\n").status, 0);
    ASSERT_TRUE(setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0));
    ASSERT_TRUE(setHiveValue(run.device + "/registry.reg", "GameNum", kGameNumber));

    std::string listing = dealListing(kGameNumber);
    std::vector<solver::Step> steps = solver::solve(solver::parseDeal(listing), true);
    ASSERT_FALSE(steps.empty()) << "the solver found no way";

    // The splash, then the deal of the stored number, shown card by card until it is complete.
    std::string script = "wait 4000\nstate dealt.json\n";
    for (const std::string& key : solver::keysFor(steps)) script += "key " + key + "\n";
    script += "wait 5000\nstate won.json\n";
    auto result = run.run(script);
    ASSERT_EQ(result.status, 0) << result.errors;

    nlohmann::json dealt = run.state("dealt.json");
    ASSERT_EQ(dealt["screenState"], 4);
    ASSERT_EQ(dealt["gameNumber"], kGameNumber);
    ASSERT_EQ(dealt["autoplay"], true);

    nlohmann::json won = run.state("won.json");
    EXPECT_EQ(won["screenState"], 5) << won["columns"].dump() << won["freeCells"].dump();
    ASSERT_EQ(won["messages"].size(), 1u) << won["messages"].dump();
    EXPECT_EQ(won["messages"][0]["title"], "Game Over");
    EXPECT_EQ(won["messages"][0]["text"], "You Won!");
    EXPECT_EQ(countSounds(won, 4), 1);
    EXPECT_EQ(countSounds(won, 3), 0) << "no key was refused";
    EXPECT_EQ(won["gamesWon"], 1);
    EXPECT_EQ(won["gamesPlayed"], 1);
    EXPECT_EQ(won["currentStreak"], 1);
    for (const auto& pile : won["homeCells"]) EXPECT_EQ(pile.size(), 13u);
}

}  // namespace
