// SPDX-License-Identifier: GPL-3.0-or-later
// Persistence through the real program: the first run's baseline, the stored game number dealt at the
// next start, the recovery of a damaged store, the missing install folder, and the records and
// counters that survive focus changes and restarts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "HeadlessRun.h"
#include "PersistenceSupport.h"
#include "Solver.h"
#include "game/RecordFile.h"

using namespace testing_support;

namespace {

// Runs the real program on scripts of waits, keys and events, and checks what it leaves in the
// device folder: the registry file, the record file and the state files a script asks for. A test
// usually makes a first run to get a healthy store, edits that store between runs, then runs the
// program again and compares. Runs within one test share the device folder, which is what makes
// the next run a restart. What a run changed reaches the next one only if it was saved, so the
// scripts that need it end with a loss of focus.
constexpr const char* kInstallerKey = "SOFTWARE\\Apps\\Vantrel Works Tolvane";
// The numbers under which the state files report screenState.
constexpr int kDealing = 3;
constexpr int kPlaying = 4;
constexpr int kGameWon = 5;

class PersistenceE2E : public ::testing::Test {
protected:
    std::string hive() const { return readText(run.device + "/registry.reg"); }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before the next run starts.
    void setHive(const std::string& text) const { std::ofstream(run.device + "/registry.reg") << text; }
    StoredKey stored() const { return storedKey(hive(), kSettingsKey); }
    std::string recordPath() const { return run.device + "/" + kRecordFile; }
    // Reads the file anew at each call, so it shows what the last run left there.
    RecordFileContents records() const
    {
        std::vector<uint8_t> bytes = readBytes(recordPath());
        return parseRecordFile(bytes.data(), bytes.size());
    }
    // Runs the script and answers the state it wrote last, under the name given.
    nlohmann::json runAndRead(const std::string& script, const std::string& stateName)
    {
        RunResult result = run.run(script);
        // Not an ASSERT, so the state is still read after a bad exit. Callers that pass
        // "none.json" ask for no state and drop the answer.
        EXPECT_EQ(result.status, 0) << result.errors;
        return run.state(stateName);
    }

    // One per test, as GoogleTest builds a new fixture for each; its device folder carries the
    // store from one run to the next.
    HeadlessRun run;
};

// Throws if the value is not a list of numbers, for example when the state lacks the field.
std::vector<int> numbers(const nlohmann::json& list) { return list.get<std::vector<int>>(); }

// The program's listing of a deal.
std::string dealListing(int number)
{
    std::string listing;
    std::string command = std::string("'" FREECELL_BINARY "' --print-deal ") + std::to_string(number);
    // If the program cannot be started the listing stays empty.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        // A line longer than 255 characters arrives in pieces, which are joined again in the
        // listing.
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) listing += buffer;
        ::pclose(pipe);
    }
    return listing;
}

// A deal the solver wins with the automatic play on, and the keys that win it.
std::pair<int, std::vector<std::string>> winnableDeal()
{
    // Takes the first of the deals 1000 to 1009 that the solver can win; an empty list of steps
    // means that it found no solution.
    for (int number = 1000; number < 1010; ++number) {
        std::vector<solver::Step> steps = solver::solve(solver::parseDeal(dealListing(number)), true, 100000);
        if (!steps.empty()) return {number, solver::keysFor(steps)};
    }
    // No deal number is negative, so the caller can tell this from a result and must check it
    // before using the keys.
    return {-1, {}};
}

TEST_F(PersistenceE2E, AFirstRunWritesTheBaselineSilentlyAndTheNextRunDealsItsNumber)
{
    // The splash takes 2000 ms, so at 2100 the game is up and its number can be read.
    nlohmann::json first = runAndRead("wait 2100\nstate first.json\n", "first.json");
    ASSERT_FALSE(first.is_null());
    EXPECT_TRUE(first["messages"].empty()) << first["messages"];
    EXPECT_TRUE(first["systemBoxes"].empty()) << first["systemBoxes"];

    StoredKey key = stored();
    ASSERT_TRUE(key.exists);
    // Compares the names as a whole, so a value too many fails as well as one missing.
    EXPECT_EQ(key.names, settingNames());
    const std::pair<const char*, int32_t> baseline[] = {
        {"MinorVersion", 1},  {"MajorVersion", 1},  {"CardBack", 5},    {"AnimationSpeed", 6}, {"SoundsOn", 1},
        {"AutoplayHomecells", 1}, {"LongestStreak", 0}, {"CurrentStreak", 0}, {"GamesPlayed", 0}, {"GamesWon", 0},
    };
    for (const auto& [name, value] : baseline) EXPECT_EQ(key.dwords[name], value) << name;
    // From here on the name means the number and hides the fixture's stored(), which is why the
    // key was read before.
    int32_t stored = key.dwords["GameNum"];
    EXPECT_GE(stored, 0);
    EXPECT_LT(stored, 1000000);
    EXPECT_TRUE(storedKey(hive(), kInstallerKey).exists);
    EXPECT_EQ(first["gameNumber"], stored);

    nlohmann::json second = runAndRead("wait 2100\nstate second.json\n", "second.json");
    EXPECT_EQ(second["gameNumber"], stored);
    // Shortly after the splash the cards may still be on their way or already lie on the table;
    // both are right.
    EXPECT_TRUE(second["screenState"] == kDealing || second["screenState"] == kPlaying) << second["screenState"];
    EXPECT_TRUE(second["messages"].empty());
}

// The phone put its whole baseline in place of a store that lacked one value; the notice still shows,
// and every value that is there is kept.
TEST_F(PersistenceE2E, DeletingOneValueShowsTheRecoveryAndKeepsEveryOtherValue)
{
    runAndRead("wait 100\n", "none.json");
    // 5 is not the baseline's 0, so it shows later whether the recovery kept this value or wrote
    // the whole baseline over it.
    std::string damaged = editHive(hive(), kSettingsKey, "GamesPlayed", 5);
    // An empty optional deletes the value, which is the damage the next start has to find.
    setHive(editHive(damaged, kSettingsKey, "CardBack", std::nullopt));

    // The notice holds the start-up for up to 3000 ms, then the splash runs its 2000 ms.
    nlohmann::json state = runAndRead("wait 5300\nstate recovered.json\n", "recovered.json");
    // Must stop the test on failure, since the next lines read the first message.
    ASSERT_EQ(state["messages"].size(), 1u) << state["messages"];
    EXPECT_EQ(state["messages"][0]["title"], "Problem:");
    EXPECT_EQ(state["messages"][0]["text"], "Configuration Error.\nRecovering baseline config...!");
    StoredKey key = stored();
    EXPECT_EQ(key.names, settingNames());
    EXPECT_EQ(key.dwords["AnimationSpeed"], 6);
    // The deleted value is back with its baseline number.
    EXPECT_EQ(key.dwords["CardBack"], 5);
    EXPECT_EQ(key.dwords["SoundsOn"], 1);
    EXPECT_EQ(key.dwords["GamesPlayed"], 5);
    EXPECT_EQ(state["animationSpeed"], 6);
    EXPECT_EQ(state["gamesPlayed"], 5);
}

// While the recovery notice holds the start-up the game is not built yet: leaving then must not crash.
TEST_F(PersistenceE2E, LeavingDuringTheRecoveryNoticeEndsOrSuspendsCleanly)
{
    runAndRead("wait 100\n", "none.json");
    // Each round damages this copy afresh, because the program may have repaired the store in the
    // round before.
    const std::string healthy = hive();
    for (const char* leave : {"event close\n", "event low-memory\n", "key power\n"}) {
        setHive(editHive(healthy, kSettingsKey, "CardBack", std::nullopt));
        // At 500 ms the notice, which can stand for 3000, is still up when the program is left.
        // The 6000 ms after it outlast notice and splash together (5000), so a start-up that goes
        // on after all would run to its end before the focus returns.
        RunResult result = run.run(std::string("wait 500\n") + leave + "wait 6000\nevent focus-gained\nwait 100\n");
        EXPECT_EQ(result.status, 0) << leave << result.errors;
        // Sanitizers print this word in their reports, so a report fails the test whatever the
        // exit status was.
        EXPECT_EQ(result.errors.find("Sanitizer"), std::string::npos) << result.errors;
    }
}

TEST_F(PersistenceE2E, WithoutInstallDirTheProgramShowsTheReinstallBoxAndEnds)
{
    runAndRead("wait 100\n", "none.json");
    // The settings stay whole; only the installer's key loses its folder.
    setHive(editHive(hive(), kInstallerKey, "InstallDir", std::nullopt));

    RunResult result = run.run("wait 100\nstate after.json\nwait 2100\nstate later.json\n");
    EXPECT_EQ(result.status, 0);
    // The title itself ends in a colon and a second one parts it from the text, hence the two in a
    // row.
    EXPECT_NE(result.errors.find("Problem:: Configuration Error. Please reinstall application!"), std::string::npos)
        << result.errors;
    // Neither file exists, so the program ended before the script's first 100 ms were over; it did
    // not just show the box and go on.
    EXPECT_FALSE(std::filesystem::exists(run.path("after.json")));
    EXPECT_FALSE(std::filesystem::exists(run.path("later.json")));
}

TEST_F(PersistenceE2E, StoredRecordsAndCountersSurviveFocusChangesAndRestarts)
{
    runAndRead("wait 100\n", "none.json");
    std::string changed = hive();
    // The options and counters all differ from the first run's baseline (card back 2 for 5, speed
    // 3 for 6, sounds 0 for 1), so falling back to the baseline at any point would be seen.
    const std::pair<const char*, int32_t> values[] = {
        {"CardBack", 2},      {"AnimationSpeed", 3}, {"SoundsOn", 0},   {"AutoplayHomecells", 0},
        {"LongestStreak", 4}, {"CurrentStreak", 2},  {"GamesPlayed", 9}, {"GamesWon", 3}, {"GameNum", 4711},
    };
    for (const auto& [name, value] : values) changed = editHive(changed, kSettingsKey, name, value);
    setHive(changed);
    // The won games are written out of order, 40 before 12; the state and the file are expected to
    // give them back ascending.
    writeBytes(recordPath(), recordFile({40, 12}, {7, 99}));

    // Used for three moments: after the start, after focus was lost and regained, and after a
    // restart. The ASSERT leaves only the lambda.
    auto expectKept = [](const nlohmann::json& state) {
        ASSERT_FALSE(state.is_null());
        EXPECT_EQ(state["gameNumber"], 4711);
        EXPECT_EQ(state["cardBackChoice"], 2);
        EXPECT_EQ(state["currentTheme"], 2);
        EXPECT_EQ(state["animationSpeed"], 3);
        EXPECT_EQ(state["soundsOn"], false);
        EXPECT_EQ(state["autoplay"], false);
        EXPECT_EQ(state["longestStreak"], 4);
        EXPECT_EQ(state["currentStreak"], 2);
        EXPECT_EQ(state["gamesPlayed"], 9);
        EXPECT_EQ(state["gamesWon"], 3);
        EXPECT_EQ(numbers(state["wonGames"]), (std::vector<int>{12, 40}));
        EXPECT_EQ(numbers(state["lostGames"]), (std::vector<int>{7, 99}));
    };
    nlohmann::json first = runAndRead(
        "wait 2100\nstate a.json\nevent focus-lost\nwait 200\nevent focus-gained\nwait 200\nstate b.json\n", "a.json");
    expectKept(first);
    expectKept(run.state("b.json"));
    nlohmann::json restarted = runAndRead("wait 2100\nstate c.json\n", "c.json");
    expectKept(restarted);
    // Read after the restart, so the saves in between must not have lost or doubled a game.
    EXPECT_EQ(records().won, (std::vector<int32_t>{12, 40}));
    EXPECT_EQ(records().lost, (std::vector<int32_t>{7, 99}));
}

// Soft key 1 abandons the deal for a new number; only a save carries the new number to the next start.
TEST_F(PersistenceE2E, FocusLossSavesWhatTheRunChanged)
{
    nlohmann::json start = runAndRead("wait 2100\nstate start.json\n", "start.json");
    const int first = start["gameNumber"];

    // Without a save the battery pull loses the abandoned game.
    nlohmann::json unsaved = runAndRead("wait 2100\nkey soft1\nwait 300\nstate unsaved.json\n", "unsaved.json");
    EXPECT_NE(unsaved["gameNumber"], first);
    // The run had a new number in memory, but the store still holds the old one, and the counter
    // and the records are untouched as well.
    EXPECT_EQ(stored().dwords["GameNum"], first);
    EXPECT_EQ(stored().dwords["GamesPlayed"], 0);
    EXPECT_TRUE(records().lost.empty());

    nlohmann::json saved = runAndRead(
        "wait 2100\nkey soft1\nwait 300\nstate saved.json\nevent focus-lost\nwait 100\nevent focus-gained\nwait 100\n"
        "state back.json\n",
        "saved.json");
    const int second = saved["gameNumber"];
    // Just one lost game: the unsaved run left no trace, so this run was dealt the first number
    // again and abandoned it.
    EXPECT_EQ(numbers(saved["lostGames"]), (std::vector<int>{first}));
    EXPECT_EQ(saved["gamesPlayed"], 1);
    nlohmann::json back = run.state("back.json");
    EXPECT_EQ(back["gameNumber"], second);
    EXPECT_EQ(back["suspended"], false);
    // The number on screen, not the abandoned one, is what the loss of focus wrote, and the run
    // after this is dealt it.
    EXPECT_EQ(stored().dwords["GameNum"], second);
    EXPECT_EQ(saved["gamesPlayed"], back["gamesPlayed"]);

    nlohmann::json next = runAndRead("wait 2100\nstate next.json\n", "next.json");
    EXPECT_EQ(next["gameNumber"], second);
    EXPECT_EQ(next["gamesPlayed"], saved["gamesPlayed"]);
    EXPECT_EQ(next["lostGames"], saved["lostGames"]);
}

// One run wins a game and abandons the next; both reach the file, and a restart keeps them with the
// counters, the options and the streaks.
TEST_F(PersistenceE2E, AWonAndAnAbandonedGameSurviveARestart)
{
    auto [number, keys] = winnableDeal();
    ASSERT_GE(number, 0) << "no deal solved";
    runAndRead("wait 100\n", "none.json");
    // Makes the next run deal the game the solver's keys belong to.
    std::string changed = editHive(hive(), kSettingsKey, "GameNum", number);
    // With speed 0 there are no animations, so the keys can follow each other without waits.
    setHive(editHive(changed, kSettingsKey, "AnimationSpeed", 0));

    std::string script = "wait 2100\nkey down\nstate playing.json\n";  // a key ends the deal animation
    for (const std::string& key : keys) script += "key " + key + "\n";
    // The first soft1 leaves the won game for a new one, whose number next.json records; the
    // second abandons that one. The loss of focus at the end saves both results.
    script += "wait 2500\nstate won.json\nkey soft1\nwait 300\nstate next.json\nkey soft1\nwait 300\n"
              "state abandoned.json\nevent focus-lost\nwait 100\n";
    nlohmann::json won = runAndRead(script, "won.json");
    ASSERT_EQ(run.state("playing.json")["screenState"], kPlaying);
    ASSERT_EQ(won["screenState"], kGameWon);
    // back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(won["messages"].empty());
    EXPECT_EQ(won["messages"].back()["text"], "You Won!");
    const int abandoned = run.state("next.json")["gameNumber"];
    nlohmann::json before = run.state("abandoned.json");
    EXPECT_EQ(numbers(before["wonGames"]), (std::vector<int>{number}));
    EXPECT_EQ(numbers(before["lostGames"]), (std::vector<int>{abandoned}));
    EXPECT_EQ(before["gamesWon"], 1);
    // One won and one abandoned game make two played. The win set the longest streak to 1, and the
    // abandoned game put the current one back to 0.
    EXPECT_EQ(before["gamesPlayed"], 2);
    EXPECT_EQ(before["longestStreak"], 1);
    EXPECT_EQ(before["currentStreak"], 0);

    EXPECT_EQ(records().won, (std::vector<int32_t>{number}));
    EXPECT_EQ(records().lost, (std::vector<int32_t>{abandoned}));
    // 100 ms are enough, since only stored values are compared and not the screen.
    nlohmann::json after = runAndRead("wait 100\nstate after.json\n", "after.json");
    // Compared with the state before the restart, so the options that were never set in this test
    // are covered too.
    for (const char* field : {"wonGames", "lostGames", "gamesWon", "gamesPlayed", "longestStreak", "currentStreak",
                              "soundsOn", "animationSpeed", "autoplay", "cardBackChoice"}) {
        EXPECT_EQ(after[field], before[field]) << field;
    }
}

}  // namespace
