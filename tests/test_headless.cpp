// SPDX-License-Identifier: GPL-3.0-or-later
// End to end through the program itself: the command line, the script, the splash and the first deal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HeadlessRun.h"

using testing_support::HeadlessRun;

namespace {

// Runs the program through a shell and returns its output and error messages as one string. The
// status becomes the exit code, or -1 when the pipe could not be opened or the process did not
// exit normally.
std::string runProgram(const std::string& arguments, int* status)
{
    // The single quotes keep a binary path with spaces as one word. The arguments stay unquoted,
    // so the shell splits them and one string can carry an option with its value.
    std::string command = std::string("'" FREECELL_BINARY "' ") + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    size_t n = 0;
    while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // Closing the pipe waits for the process and yields its status, so it comes after everything
    // has been read. The -1 for a failed open does not decode as a normal exit.
    int raw = pipe != nullptr ? pclose(pipe) : -1;
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// Turns a printed deal into the same nested lists that the state file uses for its columns: each
// line is a column and each word a card. "AS KD" followed by "2S" gives {{AS, KD}, {2S}}. A blank
// line still gives a column, an empty one, so stray lines show up in the column count.
std::vector<std::vector<std::string>> parseListing(const std::string& listing)
{
    std::vector<std::vector<std::string>> columns;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> column;
        std::string card;
        while (words >> card) column.push_back(card);
        columns.push_back(column);
    }
    return columns;
}

// The two states bracket the change of screen: the splash is still up after 1000 ms, and the key
// sent at 2100 ms leads to a board in play.
TEST(Headless, SplashThenTheStoredGameIsDealt)
{
    HeadlessRun run;
    auto result = run.run("wait 1000\nstate splash.json\nwait 1100\nkey action\nstate s.json\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(run.state("splash.json")["screenState"], 1);
    nlohmann::json state = run.state("s.json");
    ASSERT_EQ(state["screenState"], 4) << state.dump();
    int status = 0;
    // The game number is read from the run, and a second run of the program prints that deal. The
    // test therefore holds for whatever number is stored.
    auto expected = parseListing(runProgram("--print-deal " + std::to_string(state["gameNumber"].get<int>()), &status));
    EXPECT_EQ(state["columns"].get<std::vector<std::vector<std::string>>>(), expected);
    EXPECT_EQ(state["freeCells"], nlohmann::json::parse("[null, null, null, null]"));
    EXPECT_EQ(state["cursor"]["row"], 1);
    EXPECT_EQ(state["selection"]["row"], -1);
    // The waits add up to 2100 ms, so this bound counts from a clock that begins at 100000.
    EXPECT_GE(state["time"].get<int>(), 102100);
}

TEST(Headless, ScriptErrorsEndTheRunBeforeItStarts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"wait 10\nbogus\n", "line 2: unknown command 'bogus'"},
        {"# comment\n\nwait ten\n", "line 3: 'ten' is not a number of milliseconds"},
        {"press left sideways\n", "line 1: unknown key 'sideways'"},
        {"event earthquake\n", "line 1: unknown event 'earthquake'"},
        {"state\n", "line 1: state takes one file name"},
        {"tap 5\n", "line 1: tap takes a point: X Y"},
        {"double-tap 176 10\n", "line 1: '176 10' is not a point of the display (0..175 0..219)"},
        {"tap 10 -1\n", "line 1: '10 -1' is not a point of the display (0..175 0..219)"},
        {"pointer sideways 1 2\n", "line 1: pointer takes down, move or up"},
        {"pointer down 1\n", "line 1: pointer down takes a point: X Y"},
        {"pointer up 1 220\n", "line 1: '1 220' is not a point of the display"},
        {"wheel 10 10 0\n", "line 1: '0' is not a number of steps"},
        {"wheel 10 10\n", "line 1: wheel takes a point and a number of steps: X Y STEPS"},
        {"click 4 x\n", "line 1: '4 x' is not a point of the window"},
        {"shot-window\n", "line 1: shot-window takes one file name"},
    };
    for (auto [script, message] : cases) {
        HeadlessRun run;
        auto result = run.run(script);
        EXPECT_EQ(result.status, 2) << script;
        EXPECT_NE(result.errors.find(message), std::string::npos) << result.errors;
        EXPECT_FALSE(std::filesystem::exists(run.device + "/registry.reg")) << "the run must not start";
    }
}

// 3600001 is the first value over the limit. The twenty-digit number does not fit in 64 bits, so
// it checks that a huge count is reported as too long instead of wrapping round or being called no
// number.
TEST(Headless, AWaitOfMoreThanAnHourIsRefusedBeforeTheRunStarts)
{
    for (const char* script : {"wait 3600001\n", "wait 999999999\n", "wait 99999999999999999999\n"}) {
        HeadlessRun run;
        auto result = run.run(script);
        EXPECT_EQ(result.status, 2) << script;
        EXPECT_EQ(result.errors, "line 1: wait takes at most 3600000 milliseconds (an hour) a line\n");
    }
}

TEST(Headless, BadWordsAreEchoedWithTheirControlBytesEscaped)
{
    // The entry with a zero byte passes its length, 12, because the constructor would otherwise
    // stop at that byte and lose the rest of the line. Literals such as "\x9b" "31m" are split
    // because a hex escape takes in all hex digits that follow it, and would swallow the 31.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("bo\x1b[2Jgus\n"), "line 1: unknown command 'bo\\x1b[2Jgus'"},
        {std::string("press up\x01\n"), "line 1: unknown key 'up\\x01'"},
        {std::string("event cl\0se\n", 12), "line 1: unknown event 'cl\\x00se'"},
        {std::string("wait 1\x7f\n"), "line 1: '1\\x7f' is not a number of milliseconds"},
        // C1 controls, raw and in UTF-8, and a byte that is not UTF-8; letters of other alphabets stay.
        {std::string("\x9b" "31m \xc2\x9b" "31m\n"), "line 1: unknown command '\\x9b31m'"},
        {std::string("press \xc2\x9b" "31m\n"), "line 1: unknown key '\\xc2\\x9b31m'"},
        {std::string("press f\xc3\xbcnf\n"), "line 1: unknown key 'f\xc3\xbcnf'"},
        {std::string("tap 1\x01 2\n"), "line 1: '1\\x01 2' is not a point of the display (0..175 0..219)"},
        {std::string("wheel 3 3 \x1b[5\n"), "line 1: '\\x1b[5' is not a number of steps"},
    };
    for (const auto& [script, message] : cases) {
        HeadlessRun run;
        auto result = run.run(script);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.errors, message + "\n");
    }
}

// The run ends when the script does, but what its last line sends is taken first: a close saves.
TEST(Headless, TheLastLinesEventIsTakenBeforeTheEnd)
{
    HeadlessRun run;
    ASSERT_EQ(run.run("wait 2100\nkey soft1\nevent close\n").status, 0);
    std::ifstream hive(run.device + "/registry.reg");
    std::stringstream text;
    text << hive.rdbuf();
    EXPECT_NE(text.str().find("\"GamesPlayed\"=dword:00000001"), std::string::npos) << text.str();
}

// The clock is virtual, so ten minutes pass without being waited for and the end time is exact:
// 5000 + 600000 = 605000.
TEST(Headless, VirtualTimeRunsAsScripted)
{
    HeadlessRun run;
    auto result = run.run("wait 600000\nstate late.json\n", "--clock-start 5000");
    ASSERT_EQ(result.status, 0) << result.errors;
    nlohmann::json state = run.state("late.json");
    EXPECT_EQ(state["time"], 605000);
    // One frame every 30 ms or a little more.
    EXPECT_GT(state["frames"].get<int>(), 15000);
    // 600000 / 30 gives 20000 frames, and one more is allowed for the frame at the start. The
    // lower bound of 15000 corresponds to an average of 40 ms a frame.
    EXPECT_LE(state["frames"].get<int>(), 20001);
}

// The script goes on after the hash key, so the absent state file shows that the program ended
// before reaching the last line, and with a normal status.
TEST(Headless, HashEndsTheProgram)
{
    HeadlessRun run;
    auto result = run.run("wait 2100\nkey action\nkey hash\nstate after.json\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(run.path("after.json")));
}

// Refused options exit with 2 and name what was wrong; requests for information exit with 0. Both
// kinds of text are found in the same string because runProgram merges the two streams.
TEST(Headless, CommandLineIsChecked)
{
    int status = 0;
    EXPECT_NE(runProgram("--frobnicate", &status).find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_EQ(status, 2);
    EXPECT_NE(runProgram("--print-deal 1000000", &status).find("--print-deal"), std::string::npos);
    EXPECT_EQ(status, 2);
    EXPECT_NE(runProgram("--skin purple", &status).find("bad value 'purple' for --skin"), std::string::npos);
    EXPECT_EQ(status, 2);
    const std::string help = runProgram("--help", &status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--headless", "--skin", "--print-layout", "--scale"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_NE(runProgram("--version", &status).find("freecell "), std::string::npos);
    EXPECT_EQ(status, 0);
}

// Two runs must print the same text. The first four columns hold 7 cards and the others 6, so 4 x
// 7 + 4 x 6 = 52 cards are listed; the set drops duplicates, so 52 entries in it mean that no card
// appears twice.
TEST(Headless, PrintDealIsStable)
{
    int status = 0;
    std::string first = runProgram("--print-deal 617", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(runProgram("--print-deal 617", &status), first);
    auto columns = parseListing(first);
    ASSERT_EQ(columns.size(), 8u);
    std::set<std::string> cards;
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].size(), i < 4 ? 7u : 6u);
        cards.insert(columns[i].begin(), columns[i].end());
    }
    EXPECT_EQ(cards.size(), 52u);
}

}  // namespace
