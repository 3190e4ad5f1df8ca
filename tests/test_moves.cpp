// SPDX-License-Identifier: GPL-3.0-or-later
// The five kinds of move: their rules, cursor effects, step counts and undo; the multi-card move's run
// walk, capacity, message, cut and route.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "BoardBuilder.h"
#include "platform/os/clock.h"
#include "rules/TableRules.h"

using namespace testing_support;
using rules::MoveKind;

namespace {

// Shared base of the move tests. The board, cursor and selection live in the global state(), so a
// test that needs a position builds it first, and the table-driven ones rebuild it for each case.
class Moves : public ::testing::Test {
protected:
    void SetUp() override { useGameplayDevice(); }
};

// The cards of one place ("c0", "f1", "h2") of a boardText, by default the board's now.
std::string placeCards(const std::string& place, const std::string& text = boardText())
{
    // Cuts out what stands between "place:" and the next '|': for c0 in "c0:KS 6H|" that is 5
    // characters from offset 3. If no '|' follows, substr stops at the end of the text. The place
    // must occur in the text.
    size_t at = text.find(place + ":");
    size_t end = text.find('|', at);
    return text.substr(at + place.size() + 1, end - at - place.size() - 1);
}

TEST_F(Moves, ColumnRuleIsOtherColourOneRankHigher)
{
    const struct {
        const char* card;
        const char* exposed;
        bool fits;
    } cases[] = {
        {"6H", "7S", true}, {"6H", "7C", true}, {"6D", "7S", true}, {"6H", "7H", false}, {"6H", "7D", false},
        {"6H", "8S", false}, {"6H", "5S", false}, {"6H", "6S", false}, {"KD", "", true}, {"AS", "2H", true},
    };
    for (const auto& c : cases) {
        rules::Column column;
        // An empty name leaves the column empty, which is how the king of diamonds case tests that
        // an empty column accepts a card.
        if (c.exposed[0] != '\0') column.push(cardNamed(c.exposed));
        EXPECT_EQ(rules::fitsOnColumn(cardNamed(c.card), column), c.fits) << c.card << " on " << c.exposed;
    }
}

TEST_F(Moves, HomeRuleIsSameSuitOneRankHigherFromTheAce)
{
    const struct {
        const char* card;
        const char* top;
        bool fits;
    } cases[] = {
        {"AS", "", true}, {"AH", "", true}, {"2S", "", false}, {"2S", "AS", true}, {"2H", "AS", false},
        {"3S", "AS", false}, {"KD", "QD", true}, {"QD", "QD", false},
    };
    for (const auto& c : cases) {
        // NO_CARD stands for an empty pile, on which only an ace fits.
        const rules::CardCode top = c.top[0] != '\0' ? cardNamed(c.top) : rules::NO_CARD;
        EXPECT_EQ(rules::fitsOnHomeCell(cardNamed(c.card), top), c.fits) << c.card << " on " << c.top;
    }
}

TEST_F(Moves, HomeCellForFindsTheFirstFittingPile)
{
    BoardBuilder().home(0, "3H").home(2, "AS").apply();
    // Piles 1 and 3 are empty, and the ace of diamonds must get 1, the first of them. The 5 of
    // hearts skips a rank and the 2 of clubs has no ace to lie on, so both give -1.
    const std::pair<const char*, int32_t> cases[] = {{"4H", 0}, {"AD", 1}, {"2S", 2}, {"5H", -1}, {"2C", -1}};
    for (auto [card, home] : cases) EXPECT_EQ(rules::homeCellFor(state().table, cardNamed(card)), home) << card;
}

TEST_F(Moves, SafeToSendHomeWaitsForBothPilesOfTheOtherColour)
{
    // A card of rank r needs both other-colour piles at rank r - 1 or more.
    BoardBuilder().home(0, "4H").home(1, "4S").home(2, "3C").home(3, "2D").apply();
    // The lower black pile is at 3, so red cards pass up to rank 4; the lower red pile is at 2, so
    // black cards pass up to rank 3. The 5 of spades would fit on its pile but still has to wait.
    const std::pair<const char*, bool> cases[] = {
        {"AD", true}, {"2C", true}, {"3D", true}, {"4D", true}, {"5D", false}, {"5H", false}, {"3C", true},
        {"4C", false}, {"3S", true}, {"5S", false},
    };
    for (auto [card, safe] : cases) EXPECT_EQ(rules::safeToSendHome(state().table, cardNamed(card)), safe) << card;
}

// The position every single-card case starts from.
void singleCardPosition(int32_t animationSpeed = 0)
{
    // Column 4, free cell 1 and home piles 2 and 3 are left empty on purpose: the cases use them
    // as empty sources and as empty targets.
    BoardBuilder()
        .column(0, "KS 6H").column(1, "9C 7S").column(2, "TD 7H").column(3, "8C")
        .column(5, "QD AD").column(6, "JD 2C").column(7, "3S")
        .freeCell(0, "5C").freeCell(2, "2H").freeCell(3, "6D")
        .home(0, "AH").home(1, "AC")
        .apply(false, animationSpeed);
}

enum SingleCardKind { COLUMN_TO_CELL, CELL_TO_COLUMN, CELL_TO_HOME, COLUMN_TO_HOME };

// The caller owns the new move and has to delete it; the test below hands it to a unique_ptr.
BoardMove* makeSingleCardMove(SingleCardKind kind, int32_t from, int32_t to)
{
    switch (kind) {
        case COLUMN_TO_CELL: return new BoardMove(MoveKind::ColumnToFreeCell, from, to);
        case CELL_TO_COLUMN: return new BoardMove(MoveKind::FreeCellToColumn, from, to);
        case CELL_TO_HOME: return new BoardMove(MoveKind::FreeCellToHomeCell, from, to);
        case COLUMN_TO_HOME: return new BoardMove(MoveKind::ColumnToHomeCell, from, to);
    }
    return nullptr;
}

// "c1=9C 7S 6D,f3=" as its places and their cards.
std::map<std::string, std::string> placesOf(const std::string& text)
{
    std::map<std::string, std::string> places;
    std::istringstream in(text);
    // The first two characters are the place, and the cards start after the '='. For "f3="
    // substr(3) begins exactly at the end and gives an empty string, which means the place must be
    // empty afterwards.
    for (std::string item; std::getline(in, item, ',');) places[item.substr(0, 2)] = item.substr(3);
    return places;
}

TEST_F(Moves, SingleCardMovesFollowTheirRulesAndUndo)
{
    const struct {
        const char* name;
        SingleCardKind kind;
        int32_t from, to;
        const char* after;  // the places that change and their cards; empty when refused
        // Row 0 holds the free cells in columns 0 to 3 and the home piles in 4 to 7; row 1 holds
        // the table columns. An ace going from column 5 to pile 2 thus leaves the cursor at 0, 6
        // and its undo at 1, 5. Refused cases do not read these numbers.
        int32_t cursorRow, cursorColumn, sourceRow, sourceColumn;
    } cases[] = {
        {"column to empty cell", COLUMN_TO_CELL, 0, 1, "c0=KS,f1=6H", 0, 1, 1, 0},
        {"column to full cell", COLUMN_TO_CELL, 0, 0, "", 0, 0, 0, 0},
        {"empty column to cell", COLUMN_TO_CELL, 4, 1, "", 0, 0, 0, 0},
        {"cell onto other colour", CELL_TO_COLUMN, 3, 1, "f3=,c1=9C 7S 6D", 1, 1, 0, 3},
        {"cell onto same colour", CELL_TO_COLUMN, 3, 2, "", 0, 0, 0, 0},
        {"cell onto two ranks up", CELL_TO_COLUMN, 3, 3, "", 0, 0, 0, 0},
        {"cell onto empty column", CELL_TO_COLUMN, 3, 4, "f3=,c4=6D", 1, 4, 0, 3},
        {"empty cell onto column", CELL_TO_COLUMN, 1, 0, "", 0, 0, 0, 0},
        {"cell home on its suit", CELL_TO_HOME, 2, 0, "f2=,h0=AH 2H", 0, 4, 0, 2},
        {"cell home on other suit", CELL_TO_HOME, 2, 1, "", 0, 0, 0, 0},
        {"two home on empty pile", CELL_TO_HOME, 2, 2, "", 0, 0, 0, 0},
        {"cell home two ranks up", CELL_TO_HOME, 0, 1, "", 0, 0, 0, 0},
        {"ace home on empty pile", COLUMN_TO_HOME, 5, 2, "c5=QD,h2=AD", 0, 6, 1, 5},
        {"column home on its suit", COLUMN_TO_HOME, 6, 1, "c6=JD,h1=AC 2C", 0, 5, 1, 6},
        {"three home on empty pile", COLUMN_TO_HOME, 7, 2, "", 0, 0, 0, 0},
        {"empty column home", COLUMN_TO_HOME, 4, 0, "", 0, 0, 0, 0},
        {"column home on other suit", COLUMN_TO_HOME, 6, 0, "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        singleCardPosition();
        // No legal case ends or starts at 1, 3, so a cursor found there after a refusal has really
        // not been moved.
        setCursor(1, 3);
        state().selection.row = 1;
        state().selection.column = 2;
        std::string before = boardText();
        std::unique_ptr<BoardMove> move(makeSingleCardMove(c.kind, c.from, c.to));
        bool legal = c.after[0] != '\0';
        ASSERT_EQ(move->execute(), legal);
        // A refused single-card move must change nothing: board, cursor and selection all stay,
        // and there is nothing to undo.
        if (!legal) {
            EXPECT_EQ(boardText(), before);
            expectCursor(1, 3);
            EXPECT_EQ(state().selection.row, 1);
            continue;
        }
        // Only the places named in the case are compared after the move; the comparison after undo
        // covers the whole board.
        for (const auto& [place, cards] : placesOf(c.after)) EXPECT_EQ(placeCards(place), cards) << place;
        expectCursor(c.cursorRow, c.cursorColumn);
        // A row of -1 means that nothing is selected.
        EXPECT_EQ(state().selection.row, -1);
        EXPECT_TRUE(move->undo());
        EXPECT_EQ(boardText(), before);
        expectCursor(c.sourceRow, c.sourceColumn);
        EXPECT_EQ(state().selection.row, -1) << "undo leaves the selection alone";
    }
}

TEST_F(Moves, SingleCardGlideTakesTheFullStepCount)
{
    // s steps show s + 1 positions of at least 16 ms each; speed 0 does not animate.
    const std::pair<int32_t, uint32_t> cases[] = {{1, 19 * 16}, {4, 13 * 16}, {10, 5 * 16}, {0, 0}};
    for (auto [speed, milliseconds] : cases) {
        singleCardPosition(speed);
        BoardMove move(MoveKind::ColumnToFreeCell, 0, 1);
        uint32_t start = os::GetTickCount();
        ASSERT_TRUE(move.execute());
        // At speed 4 the glide has 12 steps, so 13 positions of 16 ms make 208 ms. The match is
        // exact, so one position more or less fails.
        EXPECT_EQ(os::GetTickCount() - start, milliseconds) << "speed " << speed;
        start = os::GetTickCount();
        move.undo();
        EXPECT_EQ(os::GetTickCount() - start, 0u) << "undo does not animate";
    }
}

// A run onto a column, with some free cells taken and some columns empty besides the two.
struct RunPosition {
    int32_t freeCells;     // empty free cells
    int32_t emptyColumns;  // empty columns other than the source and destination
    int32_t runLength;     // cards of "QH JC TD 9S 8H 7C 6D 5S 4H" from the top
    const char* destination;
};

// Sets up a run in column 0 and its target in column 1. The run is at most nine cards long, and
// neither the fillers nor the parked aces repeat one of its cards.
void buildRunPosition(const RunPosition& p, int32_t animationSpeed = 0)
{
    static const char* kRun[] = {"QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H"};
    static const char* kFillers[] = {"2D", "3D", "4D", "5D", "6H", "8D"};
    static const char* kParked[] = {"AS", "AH", "AC", "AD"};
    std::string run;
    for (int32_t i = 0; i < p.runLength; ++i) run += (i > 0 ? " " : "") + std::string(kRun[i]);
    BoardBuilder builder;
    builder.column(0, run).column(1, p.destination);
    // The empty columns come first, from column 2 on, and each later one gets a single filler.
    // With one empty column, c2 stays empty and c3 to c7 take 2D to 6H; with none, all six fillers
    // are used.
    for (int32_t c = 2, filled = 0; c < 8; ++c) {
        if (c - 2 >= p.emptyColumns) builder.column(c, kFillers[filled++]);
    }
    // Takes the cells from the left: with 2 free cells wanted, f0 and f1 get aces and f2 and f3
    // stay empty.
    for (int32_t f = 0; f < 4 - p.freeCells; ++f) builder.freeCell(f, kParked[f]);
    builder.apply(false, animationSpeed);
}

// The room is (free cells + 1) * (empty columns + 1): 2 free cells and 1 empty column give 3 * 2 =
// 6. Each run here is exactly one card longer than its room.
TEST_F(Moves, TooLongARunOntoCardsIsRefusedWithTheCapacityMessage)
{
    const struct {
        RunPosition position;
        const char* text;
    } cases[] = {
        {{2, 1, 7, "KS"}, "There is only enough room to move 6 cards, and you need to move 7."},
        {{0, 0, 2, "KS"}, "There is only enough room to move 1 cards, and you need to move 2."},
        {{3, 0, 5, "KS"}, "There is only enough room to move 4 cards, and you need to move 5."},
        {{1, 3, 9, "KS"}, "There is only enough room to move 8 cards, and you need to move 9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        buildRunPosition(c.position);
        state().selection.row = 1;
        state().selection.column = 0;
        setCursor(1, 1);
        std::string before = boardText();
        // Marks the ends of both logs, so that only what this move adds is looked at below.
        size_t messages = messageMark();
        size_t sounds = soundMark();
        BoardMove move(MoveKind::ColumnToColumn, 0, 1);
        uint32_t start = os::GetTickCount();
        EXPECT_FALSE(move.execute());
        uint32_t shownFor = os::GetTickCount() - start;
        // No key is posted, so only the time-out can end the box, and execute() returns after
        // that.
        EXPECT_GE(shownFor, 3000u) << "the box waits out its time-out";
        EXPECT_LT(shownFor, 3500u);
        EXPECT_EQ(boardText(), before);
        // Unlike a refused single-card move, which keeps the selection, this refusal drops it.
        EXPECT_EQ(state().selection.row, -1) << "the message clears the selection";
        expectCursor(1, 1);
        auto shown = messagesSince(messages);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].title, "ERROR");
        EXPECT_EQ(soundsSince(sounds), std::vector<int32_t>{SOUND_REFUSAL});
    }
}

// Single-card steps of a run of k cards: parked, stopping over and unparked as the route goes.
TEST_F(Moves, RunsWithinCapacityArriveInOrderCardByCard)
{
    // With 2 free cells and 1 empty column, 6 cards travel as two groups of 3. A group takes 2 * 3
    // - 1 = 5 steps, and there are three group trips: one to the empty column, one to the target
    // and one from the empty column to the target, 15 steps in all.
    const struct {
        RunPosition position;
        int32_t steps;
    } cases[] = {
        {{2, 1, 6, "KS"}, 15}, {{2, 1, 3, "KS"}, 5}, {{4, 0, 5, "KS"}, 9}, {{0, 0, 1, "KS"}, 1},
        {{1, 2, 6, "KS"}, 15}, {{0, 2, 3, "KS"}, 5},  {{0, 3, 4, "KS"}, 7}, {{3, 1, 8, "KS"}, 21},
    };
    for (const auto& c : cases) {
        const RunPosition& p = c.position;
        SCOPED_TRACE(testing::Message() << "free " << p.freeCells << " empty " << p.emptyColumns << " run "
                                        << p.runLength);
        buildRunPosition(p, 10);  // 4 steps: 2 per card step, 3 positions of 16 ms
        // The run is read before the move because the column is empty afterwards, and its order on
        // the target is checked against this copy.
        std::string run = columnCards(0);
        std::string before = boardText();
        state().selection.row = 1;
        size_t sounds = soundMark();
        BoardMove move(MoveKind::ColumnToColumn, 0, 1);
        uint32_t start = os::GetTickCount();
        ASSERT_TRUE(move.execute());
        // Each card step shows 3 positions of 16 ms, so 15 steps take 720 ms. A longer route would
        // show up here even if the cards arrived correctly.
        EXPECT_EQ(os::GetTickCount() - start, static_cast<uint32_t>(c.steps * 3 * 16));
        EXPECT_EQ(move.count, p.runLength);
        EXPECT_EQ(columnCards(0), "");
        EXPECT_EQ(columnCards(1), "KS " + run);
        for (int32_t col = 2; col < 2 + p.emptyColumns; ++col) EXPECT_EQ(columnCards(col), "") << col;
        // The route may park cards in free cells and empty columns, but each of these places must
        // end up with what it held before.
        for (const char* place : {"c2", "c3", "c4", "c5", "c6", "c7", "f0", "f1", "f2", "f3"}) {
            EXPECT_EQ(placeCards(place), placeCards(place, before)) << place;
        }
        expectCursor(1, 1);
        EXPECT_EQ(state().selection.row, -1);
        EXPECT_TRUE(soundsSince(sounds).empty()) << "moves themselves make no sound";

        start = os::GetTickCount();
        EXPECT_TRUE(move.undo());
        EXPECT_EQ(os::GetTickCount() - start, 0u) << "undo puts the run back at once";
        EXPECT_EQ(boardText(), before);
        // Undo takes the cursor back to the source column, not to where it stood before the move.
        expectCursor(1, 0);
    }
}

TEST_F(Moves, ARunTooLongForAnEmptyColumnIsCutToTheCapacity)
{
    // One empty free cell and one other empty column: room for 4.
    buildRunPosition({1, 1, 9, ""});
    size_t messages = messageMark();
    BoardMove move(MoveKind::ColumnToColumn, 0, 1);
    ASSERT_TRUE(move.execute());
    // The target is empty too but does not count as room: (1 + 1) * (1 + 1) = 4. The cut takes the
    // last four cards, 7C to 4H, and leaves the upper part of the run in place.
    EXPECT_EQ(move.count, 4);
    EXPECT_EQ(columnCards(0), "QH JC TD 9S 8H");
    EXPECT_EQ(columnCards(1), "7C 6D 5S 4H");
    EXPECT_EQ(columnCards(2), "");
    // Onto an empty column a shorter run is still a legal move, so no capacity message may appear.
    EXPECT_EQ(messageMark(), messages);
    move.undo();
    EXPECT_EQ(columnCards(0), "QH JC TD 9S 8H 7C 6D 5S 4H");
    EXPECT_EQ(columnCards(1), "");
}

TEST_F(Moves, TheCardMatchingTheTargetByRankDecidesTheRun)
{
    const struct {
        const char* source;
        const char* destination;
        int32_t count;  // 0: refused
    } cases[] = {
        {"KD 8H 7C 6D", "9S", 3},   // the red 8 starts the run
        {"KD 8H 7C 6D", "9H", 0},   // the red 8 matches by rank but not by colour
        {"KD 8H 7C 6D", "8D", 2},   // the black 7 starts
        {"KD 8H 7C 6D", "8S", 0},   // the black 7 matches by rank but not by colour
        {"KD 8H 7C 6D", "4S", 0},   // no card of rank 3
        {"8H 7C 6D", "TS", 0},      // the whole column is a run, still nothing fits
        {"8H 7C 6D", "", 3},        // onto an empty column the whole run goes
        {"KD 8H 7C 6D", "", 3},     // the run ends below the king
        {"KD QS JH 7C", "8D", 1},   // only the last card
        {"9C 8H 8C", "9D", 1},      // a break in the run hides the 8 of hearts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " onto " << c.destination);
        // All other columns are filled and all free cells are empty, which gives room for 5 cards.
        // The longest run moved here has 3, so capacity never decides a case.
        BoardBuilder().column(0, c.source).column(1, c.destination).column(2, "AS").column(3, "AH").column(4, "AC")
            .column(5, "AD").column(6, "2S").column(7, "2H").apply();
        std::string before = boardText();
        size_t messages = messageMark();
        BoardMove move(MoveKind::ColumnToColumn, 0, 1);
        EXPECT_EQ(move.execute(), c.count > 0);
        EXPECT_EQ(messageMark(), messages) << "a run that does not fit gives no message";
        if (c.count == 0) {
            EXPECT_EQ(boardText(), before);
            continue;
        }
        EXPECT_EQ(move.count, c.count);
        // What stays behind is the source less the moved cards: moving 2 of "KD 8H 7C 6D" onto the
        // 8 of diamonds leaves 2.
        EXPECT_EQ(state().table.columns[0].size, static_cast<int32_t>(words(c.source).size()) - c.count);
    }
}

TEST_F(Moves, AnEmptySourceIsRefused)
{
    BoardBuilder().column(1, "KS").apply();
    BoardMove move(MoveKind::ColumnToColumn, 0, 1);
    EXPECT_FALSE(move.execute());
    // A column that is both source and target must be refused as well, and its king has to stay
    // where it is.
    BoardMove itself(MoveKind::ColumnToColumn, 1, 1);
    EXPECT_FALSE(itself.execute());
    EXPECT_EQ(columnCards(1), "KS");
}

}  // namespace
