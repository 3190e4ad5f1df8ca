// SPDX-License-Identifier: GPL-3.0-or-later
// The board's deal: the shuffled shoe dealt round-robin, the number kept or chosen from the clock, the
// board left clear, and the animation steps by speed.
#include <gtest/gtest.h>

#include "BoardBuilder.h"
#include "cards/PokerShoe.h"
#include "cards/Random.h"
#include "game/DealListing.h"

using namespace testing_support;

namespace {

// Each test puts the shared controller into a chosen state, calls newGame and reads back the
// table, the screen state and the records. newGame(true) deals the number already stored.
// newGame(false) picks one from the tick count, unless the screen shows the empty table, when the
// stored number is dealt as well. The columns are compared as text with dealListing, which gives
// the same deal without touching the board.
class BoardDeal : public ::testing::Test {
protected:
    void SetUp() override { useGameplayDevice(); }
    GameController& gc() { return controller(); }

    // A position to be cleared away: a card in a free cell and on a home cell, cursor and selection moved.
    static void messUpTheBoard()
    {
        BoardBuilder().column(3, "KS QH").freeCell(2, "5C").home(1, "AD").apply();
        state().selection.row = 1;
        state().selection.column = 3;
        setCursor(0, 6);
    }
    // One line per column, bottom card first. An empty column still gives its line, so the text
    // matches dealListing only if each card sits in the right column.
    static std::string dealtColumns()
    {
        std::string text;
        for (int32_t c = 0; c < 8; ++c) text += columnCards(c) + "\n";
        return text;
    }
};

TEST_F(BoardDeal, TheShuffledShoeIsDealtRoundRobinOntoAClearBoard)
{
    messUpTheBoard();
    gc().state.gameNumber = 617;
    gc().newGame(true);
    EXPECT_EQ(gc().state.gameNumber, 617);
    EXPECT_EQ(gc().screenState, Dealing);
    // The one-deck shoe shuffled with the number, its cards dealt one to each column in turn.
    PokerShoe shoe(1);
    shoe.shuffle(617);
    const rules::Table& table = state().table;
    for (int32_t k = 0; k < 52; ++k) {
        // Card 9 goes to column 1 as its second card (9 % 8 = 1, 9 / 8 = 1); card 51, the last, is
        // the seventh of column 3.
        const rules::Column& column = table.columns[k % 8];
        // Stops the test before the read below goes past the cards the column holds.
        ASSERT_GT(column.size, k / 8) << k;
        const Card& card = *shoe.cards.storage[k];
        EXPECT_EQ(column.cards[k / 8], rules::cardCode(card.rank, card.suit)) << "card " << k;
    }
    // 52 = 6 * 8 + 4, so the first four columns get a seventh card.
    for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(table.columns[c].size, c < 4 ? 7 : 6) << c;
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table.freeCells[i], rules::NO_CARD) << i;
        EXPECT_EQ(rules::pileSize(table.homeCells[i]), 0) << i;
    }
    EXPECT_EQ(state().selection.row, -1);
    expectCursor(1, 0);
    // The number kept gives the same deal as before.
    EXPECT_EQ(dealtColumns(), dealListing(617));
}

TEST_F(BoardDeal, ANewNumberComesFromTheTickCountAndStaysInRange)
{
    for (os::DWORD wait : {0u, 1u, 37u, 1000u}) {
        messUpTheBoard();
        os::Sleep(wait);
        // Repeats the choice ahead of the call: seed with the tick count, draw twice, take the
        // product modulo 1000000. The two agree only if newGame reads the same tick count, so
        // nothing that moves the clock may come between.
        crt::srand(os::GetTickCount());
        int32_t a = crt::rand();
        int32_t b = crt::rand();
        gc().newGame(false);
        EXPECT_EQ(gc().state.gameNumber, (a * b) % 1000000);
        EXPECT_GE(gc().state.gameNumber, 0);
        EXPECT_LE(gc().state.gameNumber, 999999);
        EXPECT_EQ(dealtColumns(), dealListing(gc().state.gameNumber));
    }
}

TEST_F(BoardDeal, TheEmptyTableDealsTheStoredNumber)
{
    messUpTheBoard();
    // Only this state makes newGame(false) keep 4242.
    gc().screenState = EmptyTable;
    gc().state.gameNumber = 4242;
    gc().newGame(false);
    EXPECT_EQ(gc().state.gameNumber, 4242);
    EXPECT_EQ(dealtColumns(), dealListing(4242));
}

TEST_F(BoardDeal, ANewGameDuringPlayEndsTheStreakEvenForAWonNumber)
{
    const struct {
        // The screen state when the new game is asked for. Only Playing breaks the streak.
        ScreenState state;
        int32_t streakAfter;
    } cases[] = {{Playing, 0}, {GameWon, 3}, {Dealing, 3}};
    for (const auto& c : cases) {
        messUpTheBoard();
        gc().records.wonGames.iSize = 0;
        gc().records.lostGames.iSize = 0;
        gc().state.gameNumber = 88;
        // The number is already among the won games, which must not save the streak.
        gc().records.recordWin(gc().state.gameNumber);
        gc().currentStreak = 3;
        gc().statisticsBackup.currentStreak = 3;
        gc().screenState = c.state;
        gc().newGame(true);
        EXPECT_EQ(gc().currentStreak, c.streakAfter) << c.state;
        EXPECT_EQ(gc().statisticsBackup.currentStreak, c.streakAfter) << c.state;
        EXPECT_EQ(gc().records.lostGames.iSize, 0) << "no loss is recorded here";
    }
    // The controller outlives the test, so the win recorded for 88 is taken out again.
    gc().records.wonGames.iSize = 0;
}

TEST_F(BoardDeal, AnimationStepsFollowTheSpeed)
{
    // Speeds 1 to 6 give 20 - 2 * speed steps, speeds 7 to 10 give 14 - speed. Anything outside 1
    // to 10 gives 0.
    const std::pair<int32_t, int32_t> cases[] = {{-1, 0}, {0, 0}, {1, 18}, {2, 16}, {3, 14}, {4, 12}, {5, 10},
                                                 {6, 8},  {7, 7}, {8, 6},  {9, 5},  {10, 4}, {11, 0}};
    const int32_t speed = gc().animationSpeed;
    for (auto [speedSet, steps] : cases) {
        gc().animationSpeed = speedSet;
        EXPECT_EQ(controller().animationSteps(), steps) << speedSet;
    }
    gc().animationSpeed = speed;
}

}  // namespace
