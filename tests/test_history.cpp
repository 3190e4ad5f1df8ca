// SPDX-License-Identifier: GPL-3.0-or-later
// The move history: recording, undo and redo, the automatic play with its safety rule, and the win.
#include <gtest/gtest.h>

#include <climits>

#include "BoardBuilder.h"
#include "platform/os/clock.h"

using namespace testing_support;

namespace {

// The tests share one controller, so each lays out its own board first, and those that alter
// streaks or the lists of games empty them again at the end.
class History : public ::testing::Test {
protected:
    void SetUp() override { useGameplayDevice(); }
    GameController& gc() { return controller(); }
    bool add(const std::optional<rules::MoveRequest>& move) { return controller().addMove(move); }
};

// Three cards that can go to the free cells one after the other.
void threeMovesPosition(int32_t animationSpeed = 0)
{
    // The first argument of apply is true only in the tests here that expect automatic play. A
    // speed of 0 is the default; the redo test passes another to measure the animation.
    BoardBuilder().column(0, "KS").column(1, "QH").column(2, "JC").apply(false, animationSpeed);
}

TEST_F(History, AddMoveRecordsTheMoveAndPlaysTheFlick)
{
    threeMovesPosition();
    size_t sounds = soundMark();
    EXPECT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 0, 0}));
    // The position is the index of the last move in effect, so -1 means that none is and the first
    // move gives 0, while the length counts moves and gives 1.
    EXPECT_EQ(gc().state.history.position, 0);
    EXPECT_EQ(gc().state.history.length, 1);
    EXPECT_EQ(static_cast<int32_t>(gc().state.history.moves.size()), 1);
    EXPECT_EQ(soundsSince(sounds), std::vector<int32_t>{SOUND_FLICK});

    // A refused move is deleted and leaves no trace.
    sounds = soundMark();
    // A request names the kind, the source and the target. This one sends column 1 to free cell 0,
    // which the king of spades already holds.
    EXPECT_FALSE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 1, 0}));
    EXPECT_FALSE(add(std::nullopt));
    EXPECT_EQ(gc().state.history.position, 0);
    EXPECT_EQ(static_cast<int32_t>(gc().state.history.moves.size()), 1);
    EXPECT_TRUE(soundsSince(sounds).empty());
}

// The request is the one that succeeds in the test above on the same board, so only the screen can
// be the cause of the refusal.
TEST_F(History, NoMoveIsAddedOutsidePlay)
{
    threeMovesPosition();
    std::string before = boardText();
    for (ScreenState state : {Dealing, GameWon, Menu}) {
        gc().screenState = state;
        EXPECT_FALSE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 0, 0})) << state;
    }
    EXPECT_EQ(boardText(), before);
    EXPECT_EQ(gc().state.history.position, -1);
}

// Three moves leave the position at 2, and two undos bring it to 0 with all three still stored.
// The new move takes index 1 and drops the old entries 1 and 2, so two remain. It goes to free
// cell 3, not 2, which makes it differ from the undone move of the same card.
TEST_F(History, UndoTwiceThenANewMoveDeletesTheUndoneMoves)
{
    threeMovesPosition();
    for (int32_t c = 0; c < 3; ++c) ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, c, c}));
    gc().undoMove();
    gc().undoMove();
    EXPECT_EQ(gc().state.history.position, 0);
    EXPECT_EQ(static_cast<int32_t>(gc().state.history.moves.size()), 3) << "undone moves can still be redone";
    EXPECT_EQ(columnCards(1), "QH");
    EXPECT_EQ(columnCards(2), "JC");

    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 2, 3}));
    EXPECT_EQ(gc().state.history.position, 1);
    EXPECT_EQ(static_cast<int32_t>(gc().state.history.moves.size()), 2);
    EXPECT_LT(gc().state.history.moves.size(), 3u) << "the second undone move is gone";
    std::string after = boardText();
    gc().redoMove();
    EXPECT_EQ(boardText(), after) << "nothing is left to redo";
    EXPECT_EQ(gc().state.history.position, 1);
}

// Three moves are walked with four calls each way, so the extra call at each end must do nothing.
// The cursor follows the card: undo leaves it on the source, row 1 column 0, and redo on the
// target, row 0 cell 2.
TEST_F(History, UndoAndRedoWalkTheHistoryAndStopAtItsEnds)
{
    threeMovesPosition();
    std::string start = boardText();
    gc().undoMove();
    EXPECT_EQ(gc().state.history.position, -1);
    for (int32_t c = 0; c < 3; ++c) ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, c, c}));
    std::string end = boardText();
    for (int i = 0; i < 4; ++i) gc().undoMove();
    EXPECT_EQ(boardText(), start);
    EXPECT_EQ(gc().state.history.position, -1);
    expectCursor(1, 0);
    for (int i = 0; i < 4; ++i) gc().redoMove();
    EXPECT_EQ(boardText(), end);
    EXPECT_EQ(gc().state.history.position, 2);
    expectCursor(0, 2);
}

TEST_F(History, RedoReplaysTheMoveWithItsAnimationButNoSound)
{
    threeMovesPosition(10);
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 0, 0}));
    std::string moved = boardText();
    // The marks are taken after the first move, so that move's own animation and flick are not
    // counted. Undo must leave the clock untouched; redo then takes exactly 5 x 16 = 80 ms.
    uint32_t start = os::GetTickCount();
    size_t sounds = soundMark();
    gc().undoMove();
    EXPECT_EQ(os::GetTickCount(), start) << "undo does not animate";
    gc().redoMove();
    EXPECT_EQ(os::GetTickCount() - start, 5u * 16u) << "4 steps, 5 positions";
    EXPECT_EQ(boardText(), moved);
    EXPECT_TRUE(soundsSince(sounds).empty());
}

// Moving the king of diamonds uncovers the ace of spades. The three aces, the three twos and the
// three of spades then go home, seven automatic moves after the one by hand, so the last index is
// 7 and eight undos restore the board.
TEST_F(History, AutoplaySendsEachSafeCardHomeAsAMoveOfItsOwn)
{
    BoardBuilder().column(0, "AS KD").column(1, "2S").column(2, "3S").column(3, "AH").column(4, "AD")
        .column(5, "2H").column(6, "2D").column(7, "4S").apply(true);
    // The flicks are asked for at 0, 40, 80 and so on up to 280 ms. The one at 0 plays until 90,
    // so 40 and 80 are dropped; 120 plays until 210, dropping 160 and 200; 240 plays and 280 is
    // dropped. Three are heard.
    size_t sounds = soundMark();
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 0, 0}));
    EXPECT_EQ(homeCards(0), "AS 2S 3S") << "the three once both red twos are home";
    EXPECT_EQ(homeCards(1), "AH 2H");
    EXPECT_EQ(homeCards(2), "AD 2D");
    EXPECT_EQ(columnCards(7), "4S") << "the four waits for the red threes";
    EXPECT_EQ(gc().state.history.position, 7);
    // Eight flicks asked for 40 ms apart: those that come while the 90 ms flick still plays give way.
    EXPECT_EQ(soundsSince(sounds), (std::vector<int32_t>{SOUND_FLICK, SOUND_FLICK, SOUND_FLICK}));
    expectCursor(0, 0);

    // Undo takes them back one at a time, the last sent home first.
    gc().undoMove();
    EXPECT_EQ(columnCards(2), "3S");
    EXPECT_EQ(homeCards(0), "AS 2S");
    expectCursor(1, 2);
    gc().undoMove();
    EXPECT_EQ(columnCards(6), "2D");
    for (int i = 0; i < 6; ++i) gc().undoMove();
    EXPECT_EQ(columnCards(0), "AS KD");
    EXPECT_EQ(gc().state.history.position, -1);
}

// The five of hearts is next on its pile once the king leaves, but the clubs stand only at three.
// Moving the queen uncovers the four of clubs, which may go because both red threes are home, and
// that in turn releases the five: one move by hand sends two cards home.
TEST_F(History, ARedFiveWaitsForBothBlackFours)
{
    BoardBuilder().column(0, "5H KC").column(1, "4C QD").home(0, "4H").home(1, "4S").home(2, "3C").home(3, "3D")
        .apply(true);
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 0, 0}));
    EXPECT_EQ(columnCards(0), "5H") << "the four of clubs is not home yet";
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 1, 1}));
    EXPECT_EQ(homeCards(2), upTo("4C"));
    EXPECT_EQ(homeCards(0), upTo("5H"));
    EXPECT_EQ(columnCards(0), "");
}

TEST_F(History, FreeCellCardsGoHomeToo)
{
    BoardBuilder().column(0, "KC").freeCell(2, "2D").freeCell(3, "AD").apply(true);
    // The king cannot go home itself; it is moved because automatic play follows an accepted move.
    // The ace lies in a later cell than the two, so the cells must be looked at again after a card
    // has gone.
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, 0, 0}));
    EXPECT_EQ(homeCards(0), "AD 2D");
    EXPECT_EQ(freeCellCard(2), "");
    EXPECT_EQ(freeCellCard(3), "");
}

TEST_F(History, TheLastCardHomeWinsTheGameOnce)
{
    BoardBuilder().allHomeBut("QH KH").column(0, "QH").column(1, "KH").apply(true);
    // The counters belong to the shared controller and may hold anything from earlier tests, so
    // the checks compare with these values and not with fixed numbers.
    int32_t won = gc().gamesWon, played = gc().gamesPlayed, streak = gc().currentStreak;
    size_t messages = messageMark();
    size_t sounds = soundMark();
    uint32_t start = os::GetTickCount();
    // The queen by hand, the king by the automatic play, which wins.
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::ColumnToHomeCell, 0, 1}));
    EXPECT_EQ(gc().screenState, GameWon);
    EXPECT_EQ(gc().gamesWon, won + 1);
    EXPECT_EQ(gc().gamesPlayed, played + 1);
    EXPECT_EQ(gc().currentStreak, streak + 1);
    EXPECT_GE(gc().longestStreak, gc().currentStreak);
    auto shown = messagesSince(messages);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You Won!");
    EXPECT_EQ(shown[0].title, "Game Over");
    // The automatic move's flick gives way to the first one, still playing; the game-won sound does not.
    EXPECT_EQ(soundsSince(sounds), (std::vector<int32_t>{SOUND_FLICK, SOUND_WON}));
    // The game-won sound plays to its end inside the box, which closes after its 2000 ms.
    EXPECT_GE(os::GetTickCount() - start, 2000u);
    // The upper bound separates this box from the one for 500 games, which stays at least 4000 ms.
    EXPECT_LT(os::GetTickCount() - start, 4000u);

    // Undo still works on a won board and brings the king back, but the win stands: the same card
    // cannot be sent home again, so the game is not counted twice.
    gc().undoMove();
    EXPECT_EQ(columnCards(1), "KH");
    EXPECT_FALSE(add(rules::MoveRequest{rules::MoveKind::ColumnToHomeCell, 1, 1})) << "no move after the win";
    EXPECT_EQ(gc().gamesWon, won + 1);
}

// A damaged registry may bring any streak; the win counts it up to the largest value and no further.
TEST_F(History, AStreakAtTheLargestCountStaysThere)
{
    // Adding one to INT32_MAX would overflow a signed integer, so the count must stop there. The
    // longest streak starts at 5 to show that it is raised to the current one.
    BoardBuilder().allHomeBut("KS").freeCell(0, "KS").apply();
    gc().currentStreak = INT32_MAX;
    gc().longestStreak = 5;
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::FreeCellToHomeCell, 0, 0}));
    ASSERT_EQ(gc().screenState, GameWon);
    EXPECT_EQ(gc().currentStreak, INT32_MAX);
    EXPECT_EQ(gc().longestStreak, INT32_MAX);
    // The streaks and the won game are cleared because later tests use the same controller and add
    // to its counts.
    gc().currentStreak = 0;
    gc().longestStreak = 0;
    gc().records.wonGames.iSize = 0;
}

TEST_F(History, TheFiveHundredthWonGameIsCongratulated)
{
    BoardBuilder().allHomeBut("KD").freeCell(0, "KD").apply();
    gc().records.wonGames.iSize = 0;
    // The list gets 499 different numbers, 1000 to 1498. Game 7 is not among them, so winning it
    // adds the 500th and brings the special message in place of the usual one.
    for (int32_t i = 0; i < 499; ++i) gc().records.wonGames[i] = 1000 + i;
    gc().state.gameNumber = 7;
    size_t messages = messageMark();
    uint32_t start = os::GetTickCount();
    ASSERT_TRUE(add(rules::MoveRequest{rules::MoveKind::FreeCellToHomeCell, 0, 3}));
    EXPECT_EQ(gc().records.wonGames.iSize, 500);
    auto shown = messagesSince(messages);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Congratulations.  You won 500 unique games!!");
    EXPECT_EQ(shown[0].title, "Game Over");
    EXPECT_GE(os::GetTickCount() - start, 4000u);
    // Both lists are emptied so that no later win on the shared controller starts from 500 games.
    gc().records.wonGames.iSize = 0;
    gc().records.lostGames.iSize = 0;
}

}  // namespace
