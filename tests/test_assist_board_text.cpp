// SPDX-License-Identifier: GPL-3.0-or-later
// The board text: written for the solver library, read back from board files, and every fault of a
// board file named with its line.
#include <gtest/gtest.h>

#include "assist/BoardText.h"
#include "assist/CardText.h"
#include "assist/Notation.h"
#include "assist/PositionKey.h"
#include "rules/Deal.h"

namespace {

using assist::readBoardText;

// Checks the text form of a board in both directions, with readBoardText giving back either a
// table or the wording of a fault. Tables from a deal and from a game under way are written and
// read again, looser hand-made text is read, and broken text is matched against whole fault
// messages. The last test uses the reader as a tool: it sets up one board on which short move
// texts are parsed and written back. Each test builds its own boards, so none depends on another.
TEST(BoardText, ADealAndAGameInProgressReadBackAsTheyWereWritten)
{
    rules::Table deal = rules::dealtTable(617);
    std::string text = assist::boardText(deal);
    // Fifty characters cover the foundations line (29 with its line end), the free cell line (19)
    // and the ": " that opens the first column.
    EXPECT_EQ(text.substr(0, 50), "Foundations: H-0 C-0 D-0 S-0\nFreecells: - - - -\n: ");
    assist::BoardReading read = readBoardText(text);
    ASSERT_TRUE(read.table) << read.fault;
    EXPECT_EQ(*read.table, deal);

    // Cards home and in free cells; the home cells come back by suit, which is all that matters.
    rules::Table game = deal;
    for (int32_t move = 0; move < 40; ++move) {
        std::vector<rules::PlayerMove> moves = rules::legalMoves(game);
        if (moves.empty()) break;
        // The factor 7 varies the choice without a random source, so the same game is played each
        // time: move 3 with 5 legal moves takes index 21 % 5 = 1.
        rules::applyMove(game, moves[(move * 7) % moves.size()]);
        rules::runAutoplay(game);
    }
    read = readBoardText(assist::boardText(game));
    ASSERT_TRUE(read.table) << read.fault;
    // Columns and free cells are compared directly because the position key ignores their order;
    // the key stands in for comparing the home cells, whose order may differ.
    EXPECT_EQ(read.table->columns, game.columns);
    EXPECT_EQ(read.table->freeCells, game.freeCells);
    EXPECT_EQ(assist::positionKey(*read.table), assist::positionKey(game));
}

TEST(BoardText, CommonSpellingsAreRead)
{
    // No headings, no colons, lower case, 10 for ten, comments, blank and CRLF lines; columns left
    // out are empty.
    std::string text = "# deal 617, most cards home\r\nFoundations: S-Q h-k C-K D-10\r\n\r\nkd\r\n: JD QD\r\n:\r\n:\r\nks\r\n";
    // The foundations hold 12 + 13 + 13 + 10 = 48 cards, and KD, JD, QD and KS make up the 52. The
    // bare colons hold places 3 and 4, which puts KS in the fifth column.
    assist::BoardReading read = readBoardText(text);
    ASSERT_TRUE(read.table) << read.fault;
    EXPECT_EQ(read.table->columns[0].size, 1);
    EXPECT_EQ(assist::cardText(read.table->columns[0].exposed()), "KD");
    EXPECT_EQ(assist::cardText(read.table->columns[1].cards[0]), "JD");
    EXPECT_TRUE(read.table->columns[2].empty());
    EXPECT_EQ(assist::cardText(read.table->columns[4].exposed()), "KS");
    EXPECT_EQ(rules::emptyFreeCellCount(*read.table), 4);
}

TEST(BoardText, EachFaultIsNamedWithItsLine)
{
    const std::string home = "Foundations: H-K C-K D-Q S-Q\n";
    struct Case {
        std::string text;
        std::string fault;
    } cases[] = {
        {home + ": KD KX\n", "line 2: 'KX' is not a card (as TH or 5S)"},
        {home + ": KD KS\n: KD\n", "line 3: KD is already on line 2"},
        {home + ": KD QS KS\n", "line 2: QS is already on its foundation"},
        {"Freecells: 5H\nFoundations: H-6 C-K D-K S-K\n", "line 2: 5H is home but also on line 1"},
        {home + "Freecells: KD KS - - -\n", "line 2: 5 free cells; the game has 4"},
        {home + "Freecells: KD K\n", "line 2: 'K' is not a card (as TH or 5S) nor - for an empty cell"},
        {"Foundations: H-K C-K D-Z S-Q\n", "line 1: 'D-Z' is not a foundation (a suit, a dash and the top rank, as H-5 or S-0)"},
        {"Foundations: H-K C-K H-Q S-Q\n", "line 1: two foundations of the suit H"},
        {home + home, "line 2: a second Foundations line"},
        {": KD\n" + home, "line 2: the Foundations line must come before the columns"},
        {home + ":\n:\n:\n:\n:\n:\n:\n: KD\n: KS\n", "line 10: a ninth column; the game has 8"},
        {home + ": KD\n", "cards missing: KS"},
        {home, "no columns: a board needs a line for each column"},
        {"", "no columns: a board needs a line for each column"},
    };
    for (const Case& c : cases) {
        assist::BoardReading read = readBoardText(c.text);
        EXPECT_FALSE(read.table) << c.text;
        EXPECT_EQ(read.fault, c.fault) << c.text;
    }
}

TEST(Notation, MovesAreWrittenAndReadInTheStandardNotation)
{
    assist::BoardReading read = readBoardText(
        "Foundations: H-A C-0 D-0 S-0\nFreecells: - 2H - -\n: KS QH\n: 2C\n: KC\n:\n" + std::string(": AC\n") +
        ": 3S 4S 5S 6S 7S 8S 9S TS JS QS\n: KH 2S AS\n: " +
        "3H 4H 5H 6H 7H 8H 9H TH JH QD KD 3C 4C 5C 6C 7C 8C 9C TC JC QC AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD\n");
    ASSERT_TRUE(read.table) << read.fault;
    const rules::Table& table = *read.table;
    struct Case {
        const char* text;
        bool legal;
    } cases[] = {
        {"1a", true}, {"3h", false}, {"5h", true}, {"bh", true}, {"b3", false}, {"b4", true}, {"13", true},
        {"14", true}, {"12", false}, {"ab", false}, {"9a", false}, {"1e", false}, {"1", false}, {"aa", false},
        {"2h", false}, {"7h", true}, {"43", false},
    };
    for (const Case& c : cases) {
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(table, c.text);
        // A malformed text such as "1e" and a well-formed move the rules forbid, such as "12",
        // both come back as no move.
        EXPECT_EQ(move.has_value(), c.legal) << c.text;
        if (move) {
            EXPECT_EQ(assist::moveNotation(*move), c.text);
        }
    }
    // The rules decide what a column move carries: the king with his queen onto the empty column.
    EXPECT_EQ(assist::parseMoveNotation(table, "14")->count, 2);
    // The 2H in cell b goes to home cell 0, on its ace.
    EXPECT_EQ(assist::parseMoveNotation(table, "bh")->to, 0);
}

}  // namespace
