// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress kept across starts, through the real program run headless with the script's
// journal line (as the desktop keeps it beside its device folder): the next start shows the same deal
// with every move, undo and redo go through the whole history, the records count as if the game had
// never been interrupted, a won game is not kept, and a kept game that does not fit is passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "Solver.h"
#include "app/GameInProgress.h"
#include "game/DealListing.h"

using testing_support::HeadlessRun;
using testing_support::setHiveValue;

namespace {

constexpr int32_t kGameNumber = 1234;  // its first column ends in the ace of clubs

// The keys of the first moves of a winning line of game 1234 (the automatic play's moves among the
// history's ten or more), the last one undone: the history holds a move that can be redone.
std::string tenMoves()
{
    std::vector<solver::Step> steps = solver::solve(solver::parseDeal(dealListing(kGameNumber)), true);
    steps.resize(std::min<size_t>(steps.size(), 9));
    std::string keys;
    for (const std::string& key : solver::keysFor(steps)) keys += "key " + key + "\n";
    return keys + "key 7\n";
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A device whose next deal is game 1234, with the card animation off (quicker runs, the same moves).
void setUpDevice(HeadlessRun& run)
{
    ASSERT_EQ(run.run("wait 100\n").status, 0);
    ASSERT_TRUE(setHiveValue(run.device + "/registry.reg", "GameNum", kGameNumber));
    ASSERT_TRUE(setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0));
}

// What a resumed game must have as the interrupted one had it.
void expectSameGame(const nlohmann::json& expected, const nlohmann::json& actual)
{
    for (const char* field : {"screenState", "gameNumber", "columns", "freeCells", "homeCells", "historyPosition",
                              "historyLength", "historySize", "gamesPlayed", "gamesWon", "currentStreak", "wonGames",
                              "lostGames"}) {
        EXPECT_EQ(actual[field], expected[field]) << field;
    }
}

TEST(ResumeEndToEnd, TheNextStartShowsTheSameDealWithEveryMoveAndUndoesBackToTheDeal)
{
    HeadlessRun run;
    setUpDevice(run);
    auto first = run.run(std::string("journal game.txt\nwait 4000\nstate dealt.json\n") + tenMoves() + "state left.json\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    const nlohmann::json dealt = run.state("dealt.json");
    const nlohmann::json left = run.state("left.json");
    const int size = left["historySize"];
    ASSERT_GE(size, 10) << left.dump();
    ASSERT_EQ(left["historyPosition"], size - 2);

    // The next start: the splash, then at once the game as it was left, not a fresh deal.
    std::string script = "journal game.txt\nwait 2300\nstate resumed.json\nshot resumed.png\n";
    for (int i = 0; i < size + 2; ++i) script += "key 7\n";
    script += "state undone.json\n";
    for (int i = 0; i < size + 2; ++i) script += "key 9\n";
    script += "state redone.json\n";
    auto second = run.run(script);
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(second.errors, "");
    const nlohmann::json resumed = run.state("resumed.json");
    expectSameGame(left, resumed);

    // Undo goes back through the whole history to the deal, redo forward through it all.
    const nlohmann::json undone = run.state("undone.json");
    EXPECT_EQ(undone["historyPosition"], -1);
    EXPECT_EQ(undone["columns"], dealt["columns"]);
    EXPECT_EQ(undone["freeCells"], dealt["freeCells"]);
    EXPECT_EQ(undone["homeCells"], dealt["homeCells"]);
    const nlohmann::json redone = run.state("redone.json");
    EXPECT_EQ(redone["historyPosition"], size - 1);
    EXPECT_EQ(redone["historySize"], size);
    EXPECT_NE(redone["columns"], left["columns"]) << "the undone tenth move was made again";

    // The kept game follows the undos and redos.
    GameInProgress kept;
    std::string error;
    ASSERT_TRUE(parseGameInProgress(readText(run.path("game.txt")), &kept, &error)) << error;
    EXPECT_EQ(kept.gameNumber, kGameNumber);
    EXPECT_EQ(kept.position, size - 1);
    EXPECT_EQ(kept.moves.size(), size_t(size));
}

TEST(ResumeEndToEnd, TheRecordsCountAsIfTheGameHadNeverBeenInterrupted)
{
    // One run: the moves, then a new game, which counts the game abandoned as lost.
    HeadlessRun whole;
    setUpDevice(whole);
    ASSERT_EQ(whole.run(std::string("journal game.txt\nwait 4000\n") + tenMoves() + "key soft1\nwait 3000\nstate end.json\n").status, 0);

    // The same with a restart between the moves and the new game.
    HeadlessRun broken;
    setUpDevice(broken);
    ASSERT_EQ(broken.run(std::string("journal game.txt\nwait 4000\n") + tenMoves()).status, 0);
    ASSERT_EQ(broken.run("journal game.txt\nwait 2300\nstate resumed.json\nkey soft1\nwait 3000\nstate end.json\n").status, 0);
    EXPECT_EQ(broken.state("resumed.json")["gamesPlayed"], 0) << "resuming counts nothing";

    const nlohmann::json expected = whole.state("end.json"), actual = broken.state("end.json");
    for (const char* field : {"gamesPlayed", "gamesWon", "currentStreak", "longestStreak", "wonGames", "lostGames"}) {
        EXPECT_EQ(actual[field], expected[field]) << field;
    }
    EXPECT_EQ(actual["lostGames"], nlohmann::json::array({kGameNumber}));
    // The new deal is kept in place of the old game.
    GameInProgress kept;
    std::string error;
    ASSERT_TRUE(parseGameInProgress(readText(broken.path("game.txt")), &kept, &error)) << error;
    EXPECT_EQ(kept.gameNumber, actual["gameNumber"]);
    EXPECT_TRUE(kept.moves.empty());
}

TEST(ResumeEndToEnd, AWonGameIsNotKeptAndItsNumberIsDealtAfresh)
{
    HeadlessRun run;
    setUpDevice(run);
    std::vector<solver::Step> steps = solver::solve(solver::parseDeal(dealListing(kGameNumber)), true);
    ASSERT_FALSE(steps.empty());
    std::string script = "journal game.txt\nwait 4000\n";
    for (const std::string& key : solver::keysFor(steps)) script += "key " + key + "\n";
    script += "wait 3000\nstate won.json\nevent close\n";
    ASSERT_EQ(run.run(script).status, 0);
    ASSERT_EQ(run.state("won.json")["screenState"], 5);
    EXPECT_FALSE(std::filesystem::exists(run.path("game.txt")));

    ASSERT_EQ(run.run("journal game.txt\nwait 2300\nstate next.json\n").status, 0);
    const nlohmann::json next = run.state("next.json");
    EXPECT_EQ(next["gameNumber"], kGameNumber);
    EXPECT_EQ(next["historySize"], 0);
    EXPECT_EQ(next["gamesWon"], 1);
}

TEST(ResumeEndToEnd, AKeptGameIsUsedOnlyWhenTheScriptAsksAndOnlyWhenItFits)
{
    HeadlessRun run;
    setUpDevice(run);
    ASSERT_EQ(run.run(std::string("journal game.txt\nwait 4000\n") + tenMoves()).status, 0);
    const std::string kept = readText(run.path("game.txt"));

    // Without the journal line the run deals afresh and leaves the kept game alone.
    ASSERT_EQ(run.run("wait 4000\nkey 3\nstate plain.json\n").status, 0);
    EXPECT_EQ(run.state("plain.json")["historySize"], 1);
    EXPECT_EQ(readText(run.path("game.txt")), kept);

    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    std::string otherDeal = kept;
    otherDeal.replace(otherDeal.find("game 1234"), 9, "game 1235");
    // The three of diamonds, the second column's last card, cannot go home first.
    std::string badMove = kept;
    const size_t firstMove = badMove.find("moves ") + 6;
    badMove.replace(firstMove, badMove.find(' ', firstMove) - firstMove, "c1h0");
    const Case cases[] = {
        {"another deal's game", otherDeal, nullptr},
        {"a move that the deal does not allow", badMove, "is not allowed there"},
        {"not a game at all", "registry\n", "its first line is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(run.path("game.txt"), std::ios::trunc) << c.text;
        auto result = run.run("journal game.txt\nwait 4000\nstate fresh.json\n");
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(run.state("fresh.json")["historySize"], 0);
        if (c.said != nullptr) {
            EXPECT_NE(result.errors.find("the game in progress kept in game.txt is passed over"), std::string::npos) << result.errors;
            EXPECT_NE(result.errors.find(c.said), std::string::npos) << result.errors;
        } else {
            EXPECT_EQ(result.errors, "");
        }
    }
}

// --- the text of a kept game ----------------------------------------------------------------------

TEST(GameInProgressText, ReadsBackWhatItWrites)
{
    GameInProgress game;
    game.gameNumber = 617;
    game.moves = {{rules::MoveKind::ColumnToHomeCell, 3, 0, 1}, {rules::MoveKind::ColumnToColumn, 2, 5, 3},
                  {rules::MoveKind::ColumnToFreeCell, 7, 3, 1}, {rules::MoveKind::FreeCellToColumn, 3, 0, 1},
                  {rules::MoveKind::FreeCellToHomeCell, 1, 2, 1}};
    game.position = 3;
    game.length = 7;
    const std::string text = gameInProgressText(game);
    EXPECT_EQ(text, "freecell game in progress\ngame 617\nposition 3\nlength 7\nmoves c3h0 c2c5:3 c7f3 f3c0 f1h2\n");
    GameInProgress read;
    std::string error;
    ASSERT_TRUE(parseGameInProgress(text, &read, &error)) << error;
    EXPECT_EQ(read, game);
}

TEST(GameInProgressText, RefusesWhatIsNotAGameInProgress)
{
    const std::string head = "freecell game in progress\n";
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "first line"},
        {head + "game 1\nposition -1\nlength 0\n", "missing"},
        {head + "game 1000000\nposition -1\nlength 0\nmoves\n", "no game number"},
        {head + "game -1\nposition -1\nlength 0\nmoves\n", "no game number"},
        {head + "game 5\nposition 1\nlength 1\nmoves c0f0\n", "beyond the moves"},
        {head + "game 5\nposition -2\nlength 1\nmoves c0f0\n", "no position"},
        {head + "game 5\nposition 0\nlength 0\nmoves c0f0\n", "shorter than the moves"},
        {head + "game 5\nposition 0\nlength 1\nmoves c8f0\n", "is not a move"},
        {head + "game 5\nposition 0\nlength 1\nmoves c0f4\n", "is not a move"},
        {head + "game 5\nposition 0\nlength 1\nmoves c0c0:1\n", "is not a move"},
        {head + "game 5\nposition 0\nlength 1\nmoves c0c1\n", "is not a move"},
        {head + "game 5\nposition 0\nlength 1\nmoves c0c1:14\n", "is not a move"},
        {head + "game 5\nposition 0\nlength 1\nmoves h0c1\n", "is not a move"},
        {head + "game 5\ngame 6\nposition -1\nlength 0\nmoves\n", "not understood"},
        {head + "game 5 6\nposition -1\nlength 0\nmoves\n", "goes on"},
        {head + "game 5\nposition -1\nlength 0\nmoves\nsomething\n", "not understood"},
        {head + std::string(kLongestGameInProgressText, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        GameInProgress game;
        std::string error;
        EXPECT_FALSE(parseGameInProgress(c.text, &game, &error)) << c.text.substr(0, 120);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(GameInProgressText, MovesReplayOnlyWhereTheDealAllowsThem)
{
    GameInProgress game;
    game.gameNumber = kGameNumber;
    std::string error;
    EXPECT_TRUE(movesReplay(game, &error));
    // Deal 1234: the first column's ace of clubs goes home; a second card onto the same empty home cell
    // cannot; and a run's count must be what the rules carry.
    game.moves = {{rules::MoveKind::ColumnToHomeCell, 0, 0, 1}};
    EXPECT_TRUE(movesReplay(game, &error)) << error;
    game.moves.push_back({rules::MoveKind::ColumnToHomeCell, 0, 0, 1});
    EXPECT_FALSE(movesReplay(game, &error));
    EXPECT_NE(error.find("move 2 (c0h0)"), std::string::npos) << error;
    game.moves = {{rules::MoveKind::FreeCellToColumn, 0, 1, 1}};
    EXPECT_FALSE(movesReplay(game, &error));
}

}  // namespace
