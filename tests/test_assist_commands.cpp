// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's command line through the program itself: the lines of --solve won by the game when
// played by keys, a board file's fault named, a dead board not winnable, a range in deal order.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "HeadlessRun.h"
#include "LineSupport.h"
#include "Solver.h"
#include "rules/Deal.h"

using testing_support::HeadlessRun;

namespace {

// Runs the program with solver options and checks its exit status, standard output and standard
// error together. A solved board gives status 0 and one move a line, a board that cannot be won
// gives 1, and input or options that cannot be used give 2 with a message. For dealt games the
// printed moves are also turned into solver steps, then into key presses, and played in the game
// itself, so the solver's answer is tested against the real rules. The other tests compare exact
// messages, so a change of wording in the program must be made here too.
std::vector<std::string> linesOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    // The last line end adds no empty entry: "1h\nah\n" gives two lines and empty output gives
    // none, so the size of the result is the number of moves.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Translates the rules' move kinds into the key maker's. ColumnToHomeCell leaves the switch for
// the final return, so a kind added to the rules without a case here would also come out as
// ColumnToHome.
solver::Kind stepKind(rules::MoveKind kind)
{
    switch (kind) {
        case rules::MoveKind::ColumnToFreeCell: return solver::Kind::ColumnToFreeCell;
        case rules::MoveKind::ColumnToColumn: return solver::Kind::ColumnToColumn;
        case rules::MoveKind::FreeCellToColumn: return solver::Kind::FreeCellToColumn;
        case rules::MoveKind::FreeCellToHomeCell: return solver::Kind::FreeCellToHome;
        case rules::MoveKind::ColumnToHomeCell: break;
    }
    return solver::Kind::ColumnToHome;
}

// The player's part of a printed line as the test fixture's key maker takes it.
std::vector<solver::Step> playersMoves(int32_t deal, const std::vector<std::string>& line)
{
    // The printed line is followed from the dealt table, so the deal must be the one it was solved
    // for. Only kind, source and target are kept; the number of cards a move carries is dropped.
    std::vector<solver::Step> steps;
    for (const testing_support::PlayerStep& step : testing_support::playersPart(rules::dealtTable(deal), line)) {
        steps.push_back({stepKind(step.move.kind), step.move.from, step.move.to});
    }
    return steps;
}

TEST(SolveCommand, ItsLinesWinWhenPlayedThroughTheGameByKeys)
{
    // Lines from our own search (1), from the library's run-moving preset (50), and from the
    // library's line finished by our own search (90).
    for (int32_t deal : {1, 50, 90}) {
        HeadlessRun run;
        testing_support::RunResult solved = run.command("--solve " + std::to_string(deal));
        ASSERT_EQ(solved.status, 0) << solved.errors;
        std::vector<solver::Step> steps = playersMoves(deal, linesOf(solved.output));
        ASSERT_FALSE(steps.empty());

        // The registry values are set between two runs: this short one ends first, and the
        // scripted one below then starts with the chosen deal and no animation.
        ASSERT_EQ(run.run("wait 100\n").status, 0);
        ASSERT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0));
        ASSERT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "GameNum", static_cast<uint32_t>(deal)));
        std::string script = "wait 4000\n";
        // No cursor position is passed, so the defaults of keysFor must match where the cursor
        // stands after the deal; the wait before the keys lets the deal finish.
        for (const std::string& key : solver::keysFor(steps)) script += "key " + key + "\n";
        script += "wait 3000\nstate won.json\n";
        auto result = run.run(script);
        ASSERT_EQ(result.status, 0) << result.errors;
        nlohmann::json won = run.state("won.json");
        EXPECT_EQ(won["gameNumber"], deal);
        EXPECT_EQ(won["screenState"], 5) << deal << " " << won["columns"].dump() << won["freeCells"].dump();
        // Winning is not enough: a refused key leaves a sound of kind 3 in the log, which shows
        // that a step was not played as meant.
        for (const auto& sound : won["sounds"]) EXPECT_NE(sound["kind"], 3) << deal << ": a key was refused";
    }
}

TEST(SolveCommand, BoardFilesAreSolvedOrTheirFaultNamed)
{
    HeadlessRun run;
    std::string path = run.path("board.txt");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program reads it. A named stream would have to be closed first.
    std::ofstream(path) << "Foundations: H-K C-K D-Q S-K\n: KD\n: QX\n";
    testing_support::RunResult bad = run.command("--solve-board '" + path + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.errors, "freecell: " + path + ": line 3: 'QX' is not a card (as TH or 5S)\n");
    EXPECT_TRUE(bad.output.empty());

    testing_support::RunResult missing = run.command("--solve-board '" + run.path("none.txt") + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors, "freecell: cannot read the board file " + run.path("none.txt") + "\n");

    // 100000 bytes exceed the limit of 65536. The content is one long comment, so without the size
    // check the fault would be that there are no columns.
    std::ofstream(run.path("huge.txt")) << std::string(100000, '#');
    testing_support::RunResult huge = run.command("--solve-board '" + run.path("huge.txt") + "'");
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.errors, "freecell: " + run.path("huge.txt") + ": too large for a board file (at most 64 KB)\n");

    // Only QD and KD are not home. The queen must go first (1h), which lets the king follow from
    // cell a (ah), so the expected output has just this order.
    std::ofstream(path, std::ios::trunc) << "Foundations: H-K C-K D-J S-K\nFreecells: KD\n: QD\n";
    testing_support::RunResult easy = run.command("--solve-board '" + path + "'");
    EXPECT_EQ(easy.status, 0) << easy.errors;
    EXPECT_EQ(easy.output, "1h\nah\n");
    // "-" reads the board from standard input, as --script - reads the script.
    testing_support::RunResult piped = run.command("--solve-board - < '" + path + "'");
    EXPECT_EQ(piped.status, 0) << piped.errors;
    EXPECT_EQ(piped.output, "1h\nah\n");
    testing_support::RunResult pipedBad = run.command("--solve-board - < /dev/null");
    EXPECT_EQ(pipedBad.status, 2);
    EXPECT_EQ(pipedBad.errors, "freecell: standard input: no columns: a board needs a line for each column\n");

    // The free cells full of black cards over black columns: not one move.
    std::ofstream(path, std::ios::trunc) << "Freecells: 9S 9C 8S 8C\n"
                                            ": AH 2H 3H 4H 5H KS\n: 6H 7H 8H 9H TH KC\n: JH QH KH AD 2D QS\n"
                                            ": 3D 4D 5D 6D 7D QC\n: 8D 9D TD JD QD JS\n: KD AS 2S 3S 4S JC\n"
                                            ": 5S 6S 7S AC 2C TS\n: 3C 4C 5C 6C 7C TC\n";
    // The exposed cards are the black kings, queens, jacks and tens, and the cells hold black
    // nines and eights. None can lie on another, no ace is exposed and no column is empty.
    testing_support::RunResult dead = run.command("--solve-board '" + path + "'");
    EXPECT_EQ(dead.status, 1);
    EXPECT_TRUE(dead.output.empty());
    EXPECT_EQ(dead.errors, "freecell: the board " + path + " is not winnable\n");
}

TEST(SolveCommand, AFaultShowsTheFilesOddBytesEscaped)
{
    // The length 14 keeps the NUL, at which a plain literal would end, and stops after the S, so
    // this text also has no line end.
    HeadlessRun run;
    // A NUL that once cut the message short, and an escape that reached the terminal as it was.
    const std::string cases[][2] = {
        {std::string("Freecells: K\0S\n", 14), "line 1: 'K\\x00S' is not a card (as TH or 5S) nor - for an empty cell"},
        {": AS \x1b[2J\n", "line 1: '\\x1b[2J' is not a card (as TH or 5S)"},
        {"Foundations: H-\xc3\xa9\n", "line 1: 'H-\\xc3\\xa9' is not a foundation (a suit, a dash and the top rank, as H-5 or S-0)"},
    };
    for (const auto& [text, fault] : cases) {
        std::ofstream(run.path("board.txt"), std::ios::binary | std::ios::trunc) << text;
        // The bare name is found only if the command runs in the directory that run.path writes
        // to; the message repeats the name as it was given.
        testing_support::RunResult bad = run.command("--solve-board board.txt");
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.errors, "freecell: board.txt: " + fault + "\n");
    }
}

TEST(SolveCommand, ARangeIsSolvedInDealOrder)
{
    HeadlessRun run;
    // Four deals on three threads: one thread must take a second deal, so the order in which they
    // finish need not be the order printed.
    testing_support::RunResult range = run.command("--solve-range 5-8 --jobs 3");
    EXPECT_EQ(range.status, 0) << range.errors;
    std::vector<std::string> lines = linesOf(range.output);
    // Four deals and a summary. This must stop the test on failure, since the lines are indexed
    // below.
    ASSERT_EQ(lines.size(), 5u) << range.output;
    for (int32_t i = 0; i < 4; ++i) {
        std::istringstream words(lines[i]);
        int32_t deal = 0;
        std::string verdict;
        size_t moves = 0;
        // A line that ends before its time leaves this at -1, which the check below catches.
        double milliseconds = -1;
        words >> deal >> verdict >> moves >> milliseconds;
        EXPECT_EQ(deal, 5 + i);
        EXPECT_EQ(verdict, "winnable");
        EXPECT_GE(milliseconds, 0);
        // The same line as --solve gives, whatever thread solved it.
        EXPECT_EQ(moves, linesOf(run.command("--solve " + std::to_string(deal)).output).size());
    }
    // Finding the text at position 0 means the line starts with it; the rest holds times that
    // change from run to run.
    EXPECT_EQ(lines[4].rfind("deals 5-8: 4 winnable, 0 lost, 0 unknown in ", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find(" on 3 threads ("), std::string::npos) << lines[4];
    // Standard error is no terminal here: no progress bar.
    EXPECT_TRUE(range.errors.empty()) << range.errors;
}

TEST(SolveCommand, BadValuesAreRefused)
{
    HeadlessRun run;
    struct Case {
        // Passed on as shell text, so the quotes in "--solve ' 5'" keep the leading space in the
        // value.
        const char* arguments;
        const char* error;
    } cases[] = {
        {"--solve 1000000", "freecell: bad value '1000000' for --solve (expected 0 to 999999)\n"},
        {"--solve-range 9-3", "freecell: bad value '9-3' for --solve-range (the first deal comes after the last)\n"},
        {"--solve-range 9", "freecell: bad value '9' for --solve-range (expected A-B, as 1-1000)\n"},
        {"--solve-range 1-x", "freecell: bad value 'x' for --solve-range (expected 0 to 999999)\n"},
        {"--solve-range 1-2 --jobs 0", "freecell: bad value '0' for --jobs (expected 1 to 1024)\n"},
        {"--jobs 2", "freecell: --jobs needs --solve-range\n"},
        // Numbers are digits alone: no sign, as none of them is below 0.
        {"--solve=+5", "freecell: bad value '+5' for --solve (expected 0 to 999999)\n"},
        {"--print-deal -0", "freecell: bad value '-0' for --print-deal (expected 0 to 999999)\n"},
        {"--solve ' 5'", "freecell: bad value ' 5' for --solve (expected 0 to 999999)\n"},
        // Two tasks at once were answered by the first; the board was left unread without a word.
        {"--solve 5 --solve-board board.txt",
         "freecell: --solve, --solve-board and --solve-range each go alone (with --jobs for a range)\n"},
        {"--solve-range 1-2 --print-deal 3",
         "freecell: --solve, --solve-board and --solve-range each go alone (with --jobs for a range)\n"},
        {"--panel maybe", "freecell: bad value 'maybe' for --panel (expected on or off)\n"},
    };
    for (const Case& c : cases) {
        // No board.txt is written for this test, so the case that names it also shows that
        // clashing options are refused before a missing file is reported.
        testing_support::RunResult output = run.command(c.arguments);
        EXPECT_EQ(output.status, 2) << c.arguments;
        EXPECT_EQ(output.errors, c.error) << c.arguments;
    }
}

}  // namespace
