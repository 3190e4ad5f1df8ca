// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's answers: lines that win under this game's rules, the library's single-card lines made
// this game's (or finished by our own search where they cannot be), dead positions proved lost, and
// the limits that make an answer unknown.
#include <gtest/gtest.h>

#include <set>

#include "assist/BoardText.h"
#include "assist/CardText.h"
#include "assist/LineTranslation.h"
#include "assist/Notation.h"
#include "assist/OwnSearch.h"
#include "assist/PositionSolver.h"
#include "rules/Deal.h"

namespace {

using assist::Engine;
using assist::LibraryMove;
using assist::Outcome;

rules::Table board(const std::string& text)
{
    assist::BoardReading read = assist::readBoardText(text);
    EXPECT_TRUE(read.table) << read.fault;
    return read.table.value_or(rules::Table{});
}

std::vector<std::string> notation(const assist::Line& line)
{
    std::vector<std::string> moves;
    for (const assist::LineMove& move : line) moves.push_back(assist::moveNotation(move.move));
    return moves;
}

// All black cards exposed and in the free cells, no empty column: not one move is possible.
constexpr const char* kDeadTable =
    "Freecells: 9S 9C 8S 8C\n"
    ": AH 2H 3H 4H 5H KS\n: 6H 7H 8H 9H TH KC\n: JH QH KH AD 2D QS\n: 3D 4D 5D 6D 7D QC\n"
    ": 8D 9D TD JD QD JS\n: KD AS 2S 3S 4S JC\n: 5S 6S 7S AC 2C TS\n: 3C 4C 5C 6C 7C TC\n";
// Deal 99 after 49 random moves: a few hundred positions still to reach, none of them a win.
constexpr const char* kDeadAfterAFewMoves =
    "Foundations: H-0 C-A D-A S-0\nFreecells: 5H 7S 4D TH\n"
    ": 3C KD 5C 9D 6C KS QD JC TD\n: KC QS 3H 6S 4C 8H 5S 4H 3S 2H\n: 9H 5D 4S 3D\n: KH 9S 2D QC JD TS\n"
    ": 2C 6H JS JH 7D 9C 8D 7C\n: 2S\n: 8C AS AH 8S 7H\n: 6D TC QH\n";

// Every move is one the player can make by name, from the position it is made in, and the line wins.
void expectPlayableWin(const rules::Table& start, bool autoplay, const assist::Answer& answer)
{
    ASSERT_EQ(answer.outcome, Outcome::Winnable);
    EXPECT_TRUE(assist::lineWins(start, autoplay, answer.line));
    rules::Table table = start;
    for (const assist::LineMove& move : answer.line) {
        std::optional<rules::PlayerMove> named = assist::parseMoveNotation(table, assist::moveNotation(move.move));
        ASSERT_TRUE(named) << assist::moveNotation(move.move);
        EXPECT_EQ(*named, move.move);
        rules::applyMove(table, *named);
    }
    EXPECT_TRUE(rules::isWon(table));
}

TEST(Solver, DealsAreWonWithLinesThatReplayUnderThisGamesRules)
{
    assist::PositionSolver solver;
    for (int32_t deal : {1, 50, 90, 617}) {
        for (bool autoplay : {true, false}) {
            SCOPED_TRACE(testing::Message() << "deal " << deal << (autoplay ? " with" : " without") << " automatic play");
            rules::Table start = rules::dealtTable(deal);
            assist::Answer answer = solver.solve(start, autoplay);
            EXPECT_EQ(answer.engine, Engine::Own);
            expectPlayableWin(start, autoplay, answer);
        }
    }
    // Where our own search gives up, the library's line: 50's as it is, 90's finished by our own search
    // where this game would send a run.
    assist::SolveSettings ownCutShort;
    ownCutShort.own = assist::SearchLimits{1, 100};
    assist::PositionSolver library(ownCutShort);
    std::set<Engine> engines;
    for (int32_t deal : {50, 90}) {
        rules::Table start = rules::dealtTable(deal);
        assist::Answer answer = library.solve(start, true);
        engines.insert(answer.engine);
        expectPlayableWin(start, true, answer);
    }
    EXPECT_EQ(engines, (std::set<Engine>{Engine::Library, Engine::Both}));
    // The line is the same each time: the limits are counted, never timed.
    assist::PositionSolver other;
    EXPECT_EQ(notation(other.solve(rules::dealtTable(90), true).line), notation(solver.solve(rules::dealtTable(90), true).line));
}

TEST(Solver, APositionWithNoWayOutIsProvedLost)
{
    for (const char* text : {kDeadTable, kDeadAfterAFewMoves}) {
        rules::Table table = board(text);
        assist::Answer own = assist::searchOwn(table, true, assist::SearchLimits{});
        EXPECT_EQ(own.outcome, Outcome::Lost);
        EXPECT_TRUE(own.line.empty());
        assist::LibrarySolver library("tfts");
        EXPECT_EQ(library.solve(table, 10000, 10000).outcome, assist::LibraryOutcome::Unsolvable);
        EXPECT_EQ(assist::PositionSolver().solve(table, true).outcome, Outcome::Lost);
    }
    EXPECT_EQ(assist::searchOwn(board(kDeadTable), true, assist::SearchLimits{}).iterations, 1u);
    EXPECT_GT(assist::searchOwn(board(kDeadAfterAFewMoves), true, assist::SearchLimits{}).iterations, 1u);
}

TEST(Solver, LimitsAndCancellingLeaveTheAnswerUnknown)
{
    assist::SolveSettings tiny;
    tiny.own = tiny.runs = tiny.single = tiny.finish = assist::SearchLimits{5, 100};
    rules::Table deal = rules::dealtTable(50);
    assist::Answer answer = assist::PositionSolver(tiny).solve(deal, true);
    EXPECT_EQ(answer.outcome, Outcome::Unknown);
    EXPECT_TRUE(answer.line.empty());
    std::atomic<bool> cancel{true};
    EXPECT_EQ(assist::PositionSolver().solve(deal, true, &cancel).outcome, Outcome::Unknown);
    EXPECT_EQ(assist::searchOwn(deal, true, assist::SearchLimits{}, &cancel).outcome, Outcome::Unknown);
}

// Nearly everything home: the king of hearts under the queen of spades, the king of spades alone.
constexpr const char* kTwoKingsAndAQueen = "Foundations: H-Q C-K D-K S-J\n: KH QS\n: KS\n";

TEST(LibraryLine, ACardAloneOntoAnEmptyColumnGoesThroughAFreeCell)
{
    rules::Table table = board(kTwoKingsAndAQueen);
    // The library moves the queen alone onto an empty column; this game would move the king with her.
    assist::Translation translation =
        assist::translateLibraryLine(table, false, {LibraryMove{LibraryMove::Kind::ColumnToColumn, 0, 2, 1}});
    EXPECT_EQ(notation(translation.line), (std::vector<std::string>{"1a", "a3"}));
    EXPECT_EQ(translation.followed, 1u);
    EXPECT_FALSE(translation.complete);
    EXPECT_EQ(assist::cardText(translation.reached.columns[2].exposed()), "QS");
    EXPECT_EQ(translation.reached.columns[0].size, 1);
}

TEST(LibraryLine, WithNoFreeCellOurOwnSearchFinishesTheLine)
{
    rules::Table table = board("Foundations: H-9 C-K D-K S-9\nFreecells: TH QH KH TS\n: QS JH\n: KS\n: JS\n");
    assist::Translation translation =
        assist::translateLibraryLine(table, false, {LibraryMove{LibraryMove::Kind::ColumnToColumn, 0, 3, 1}});
    EXPECT_EQ(translation.followed, 0u);
    EXPECT_TRUE(translation.line.empty());
    assist::Answer answer = assist::PositionSolver().solve(table, false);
    ASSERT_EQ(answer.outcome, Outcome::Winnable);
    EXPECT_TRUE(assist::lineWins(table, false, answer.line));
}

TEST(LibraryLine, MovesOfCardsTheAutomaticPlaySentHomeAreSkipped)
{
    rules::Table table = board("Foundations: H-Q C-K D-K S-J\n: KH\n: QS\n: KS\n");
    std::vector<LibraryMove> moves = {{LibraryMove::Kind::ColumnToHome, 1, 0, 1},
                                      {LibraryMove::Kind::ColumnToHome, 0, 0, 1},
                                      {LibraryMove::Kind::ColumnToHome, 2, 0, 1}};
    assist::Translation translation = assist::translateLibraryLine(table, true, moves);
    EXPECT_TRUE(translation.complete);
    EXPECT_EQ(notation(translation.line), (std::vector<std::string>{"2h", "1h", "3h"}));
    ASSERT_EQ(translation.line.size(), 3u);
    EXPECT_FALSE(translation.line[0].automatic);
    EXPECT_TRUE(translation.line[1].automatic);
    EXPECT_TRUE(translation.line[2].automatic);
    // The game, with its automatic play on, makes the last two itself; without it they are the player's.
    EXPECT_TRUE(assist::lineWins(table, true, translation.line));
    EXPECT_TRUE(assist::lineWins(table, false, translation.line));
    EXPECT_FALSE(assist::lineWins(table, false, assist::Line(translation.line.begin(), translation.line.begin() + 1)));
}

TEST(LibraryLine, ALineTheRulesRefuseIsNotTakenForAWin)
{
    rules::Table table = board(kTwoKingsAndAQueen);
    // A free cell card onto a column where it does not fit; a column move carrying a wrong count.
    assist::Translation refused = assist::translateLibraryLine(
        table, false, {{LibraryMove::Kind::ColumnToFreeCell, 0, 0, 1}, {LibraryMove::Kind::FreeCellToColumn, 0, 1, 1}});
    EXPECT_EQ(refused.followed, 1u);
    assist::Line wrongCount = {{rules::PlayerMove{rules::MoveKind::ColumnToColumn, 0, 2, 1}, 0, false}};
    wrongCount[0].card = table.columns[0].exposed();
    rules::Table copy = table;
    EXPECT_FALSE(assist::replayLine(copy, false, wrongCount));
}

}  // namespace
