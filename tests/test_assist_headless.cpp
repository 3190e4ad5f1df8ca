// SPDX-License-Identifier: GPL-3.0-or-later
// The headless assist command: the solver's answer for the position on the table of the running
// game, computed at once and the same each run; lost after a fatal move, with the last move from
// which a win was possible.
#include <gtest/gtest.h>

#include "HeadlessRun.h"
#include "LineSupport.h"
#include "Solver.h"
#include "assist/MoveKeys.h"
#include "assist/Line.h"
#include "assist/Notation.h"
#include "rules/Deal.h"

using testing_support::HeadlessRun;

namespace {

constexpr int32_t kDeal = 17;

// Deal 17 with its stored number, without animation: the splash, then the deal, played out by the
// end of the wait.
std::string dealScript(const std::string& rest) { return "assist splash.json\nwait 10000\nassist dealt.json\n" + rest; }

class AssistCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run.run("wait 100\n").status, 0);
        ASSERT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "GameNum", kDeal));
        ASSERT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0));
    }
    HeadlessRun run;
};

TEST_F(AssistCommand, ADealIsAnsweredWithALineThatWinsIt)
{
    auto result = run.run(dealScript("state s.json\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(run.state("s.json")["gameNumber"], kDeal);

    nlohmann::json splash = run.state("splash.json");
    EXPECT_EQ(splash, nlohmann::json::parse(R"({"verdict": "unknown", "moves": [], "hint": null, "lastWinnableMove": -1})"));

    nlohmann::json dealt = run.state("dealt.json");
    EXPECT_EQ(dealt["verdict"], "winnable");
    EXPECT_EQ(dealt["lastWinnableMove"], 0);
    rules::Table table = rules::dealtTable(kDeal);
    assist::Line line;
    for (const auto& text : dealt["moves"]) {
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(table, text.get<std::string>());
        ASSERT_TRUE(move) << text;
        line.push_back({*move, assist::cardMoved(table, *move), false});
        rules::applyMove(table, *move);
    }
    EXPECT_TRUE(rules::isWon(table));
    EXPECT_TRUE(assist::lineWins(rules::dealtTable(kDeal), true, line));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(dealt["hint"]["from"], assist::fromNotation(line[0].move));
    EXPECT_EQ(dealt["hint"]["to"], assist::toNotation(line[0].move));

    auto malformed = run.run("wait 10\nassist\n");
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.errors, "line 2: assist takes one file name\n");

    // The same answer on another run: no clock decides it.
    ASSERT_EQ(run.run(dealScript("")).status, 0);
    EXPECT_EQ(run.state("dealt.json"), dealt);
}

TEST_F(AssistCommand, AfterAFatalMoveTheGameIsLostSinceThatMove)
{
    // Column 5's last two cards into free cells a and b, then column 1's into c: nothing wins after
    // the third move.
    std::string script;
    auto play = [&](std::vector<solver::Step> steps, int row, int column) {
        for (const std::string& key : solver::keysFor(steps, row, column)) script += "key " + key + "\n";
    };
    play({{solver::Kind::ColumnToFreeCell, 4, 0}, {solver::Kind::ColumnToFreeCell, 4, 1}}, 1, 0);
    script += "assist two.json\n";
    play({{solver::Kind::ColumnToFreeCell, 0, 2}}, 0, 1);
    script += "assist lost.json\nstate s.json\nkey 7\nassist undone.json\n";
    auto result = run.run(dealScript(script));
    ASSERT_EQ(result.status, 0) << result.errors;
    nlohmann::json state = run.state("s.json");
    ASSERT_EQ(state["historyPosition"], 2) << state["freeCells"].dump();
    EXPECT_EQ(state["freeCells"].size(), 4u);

    EXPECT_EQ(run.state("two.json")["verdict"], "winnable");
    EXPECT_EQ(run.state("two.json")["lastWinnableMove"], 2);
    EXPECT_EQ(run.state("lost.json"),
              nlohmann::json::parse(R"({"verdict": "lost", "moves": [], "hint": null, "lastWinnableMove": 2})"));
    nlohmann::json undone = run.state("undone.json");
    EXPECT_EQ(undone["verdict"], "winnable");
    EXPECT_EQ(undone["lastWinnableMove"], 2);
}

TEST_F(AssistCommand, ItsLineIsTheOneHeldForTheMovesMadeWhateverRunMakesThem)
{
    // The deal's line; three of its moves made by the keys, then a move of the player's own.
    ASSERT_EQ(run.run(dealScript("")).status, 0);
    std::vector<testing_support::PlayerStep> line =
        testing_support::playersPart(rules::dealtTable(kDeal), testing_support::movesOf(run.state("dealt.json")["moves"]));
    ASSERT_GE(line.size(), 4u);
    std::string script = dealScript("");
    assist::PlayCursor cursor;
    for (size_t i = 0; i < 3; ++i) {
        for (const std::string& key : assist::keysForMove(line[i].table, line[i].move, cursor)) script += "key " + key + "\n";
    }
    script += "assist followed.json\n";
    // The deal's line with the moves made taken off: the same line held, nothing searched anew.
    auto followed = run.run(script);
    ASSERT_EQ(followed.status, 0) << followed.errors;
    std::vector<testing_support::PlayerStep> rest =
        testing_support::playersPart(line[3].table, testing_support::movesOf(run.state("followed.json")["moves"]));
    ASSERT_EQ(rest.size(), line.size() - 3);
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(rest[i].move, line[i + 3].move) << i;

    // A move the line does not make, then the line found for where it leads, the same in another run.
    rules::Table table = line[3].table;
    std::optional<rules::PlayerMove> own;
    for (const rules::PlayerMove& move : rules::legalMoves(table)) {
        if (move != line[3].move && move.kind == rules::MoveKind::ColumnToColumn) own = move;
    }
    ASSERT_TRUE(own);
    for (const std::string& key : assist::keysForMove(table, *own, cursor)) script += "key " + key + "\n";
    script += "assist left.json\n";
    ASSERT_EQ(run.run(script).status, 0);
    nlohmann::json left = run.state("left.json");
    ASSERT_EQ(run.run(script).status, 0);
    EXPECT_EQ(run.state("left.json"), left);
    EXPECT_EQ(left["verdict"], "winnable");
    EXPECT_NE(left["moves"], run.state("followed.json")["moves"]);
}

TEST_F(AssistCommand, ItsLineIsPlayedByTheKeysFromWhereverTheCursorAndSelectionAre)
{
    // Column 2 selected, the cursor on the home cells.
    std::string prefix = "key right\nkey action\nkey up\nkey left\nkey left\nkey left\n";
    auto asked = run.run(dealScript(prefix + "assist line.json\nstate at.json\n"));
    ASSERT_EQ(asked.status, 0) << asked.errors;
    nlohmann::json at = run.state("at.json");
    ASSERT_EQ(at["selection"]["row"], 1);
    assist::PlayCursor cursor{at["cursor"]["row"], at["cursor"]["column"], at["selection"]["row"], at["selection"]["column"]};
    EXPECT_EQ(cursor.column, 6);

    std::string script = dealScript(prefix);
    for (const testing_support::PlayerStep& step :
         testing_support::playersPart(rules::dealtTable(kDeal), testing_support::movesOf(run.state("line.json")["moves"]))) {
        for (const std::string& key : assist::keysForMove(step.table, step.move, cursor)) script += "key " + key + "\n";
    }
    auto played = run.run(script + "wait 3000\nstate won.json\n");
    ASSERT_EQ(played.status, 0) << played.errors;
    nlohmann::json won = run.state("won.json");
    EXPECT_EQ(won["screenState"], 5) << won["columns"].dump();
    for (const auto& sound : won["sounds"]) EXPECT_NE(sound["kind"], 3) << "a key was refused";
}

}  // namespace
