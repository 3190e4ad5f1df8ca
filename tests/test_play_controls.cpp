// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the play screen: the cursor, the action key's table, the hot keys, undo, redo, restart
// and the fresh game with their statistics; and the main loop's poll order through real key messages.
#include <gtest/gtest.h>

#include "BoardBuilder.h"
#include "game/KeyCode.h"
#include "app/MainLoop.h"
#include "platform/os/keys.h"

using namespace testing_support;

namespace {

// Checks what keys do to the play screen by setting a board and a cursor, sending keys and
// comparing the sounds, the selection, the cursor and the cards. Most tests go through press(),
// which hands one key straight to the dispatcher and returns the sounds made since, so an empty
// list means the key was silent. The win tests call the dispatcher themselves, as they look at
// screens and statistics instead of sounds. PollOrder takes the longer way: it posts key messages
// and runs frames, so the latching and the order of asking count too. Game, cursor and selection
// are shared state, so a test builds its own board before it sends a key.
class PlayControls : public ::testing::Test {
protected:
    void SetUp() override { useGameplayDevice(); }
    GameController& gc() { return controller(); }

    // One key through the dispatcher, after any sound still playing has ended.
    std::vector<int32_t> press(int32_t key)
    {
        letSoundsEnd();
        // The mark is taken after the old sounds have ended and before the key is sent, so what
        // comes back belongs to this key alone.
        size_t mark = soundMark();
        dispatchKey(app(), key);
        return soundsSince(mark);
    }
};

const std::vector<int32_t> kClick{SOUND_CLICK};
const std::vector<int32_t> kFlick{SOUND_FLICK};
const std::vector<int32_t> kRefusal{SOUND_REFUSAL};
const std::vector<int32_t> kSilence{};

// A lost game's record keeps its number above the low nine bits, and the shift drops those bits
// before comparing. Game 4321 is found in a record from 4321 * 512 = 2212352 up to 2212863.
bool isLost(int32_t number)
{
    const GVector<int>& lost = controller().records.lostGames;
    for (int32_t i = 0; i < lost.iSize; ++i) {
        if ((lost.storage[i] >> 9) == number) return true;
    }
    return false;
}

TEST_F(PlayControls, CursorKeysStepAndWrapInBothRows)
{
    // Row 0 is the top row and row 1 the columns, both eight places wide, so left from 0 lands on
    // 7. Digits 2 and 8 are up and down as on a phone's keypad. Up in the top row stays where it
    // is.
    const struct {
        int32_t key;
        int32_t row, column;  // before
        int32_t newRow, newColumn;
    } cases[] = {
        {KEY_LEFT, 1, 0, 1, 7}, {KEY_LEFT, 0, 0, 0, 7}, {KEY_RIGHT, 1, 7, 1, 0}, {KEY_RIGHT, 0, 7, 0, 0},
        {KEY_LEFT, 1, 3, 1, 2}, {KEY_RIGHT, 0, 3, 0, 4}, {KEY_UP, 1, 5, 0, 5},   {KEY_UP, 0, 5, 0, 5},
        {KEY_DOWN, 0, 6, 1, 6}, {KEY_4, 0, 0, 0, 7},    {KEY_6, 1, 7, 1, 0},     {KEY_2, 1, 2, 0, 2},
        {KEY_8, 0, 2, 1, 2},
    };
    BoardBuilder().column(0, "KS").apply();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " at " << c.row << "," << c.column);
        setCursor(c.row, c.column);
        // The click is expected in the case that moves nothing too: up in the top row.
        EXPECT_EQ(press(c.key), kClick);
        expectCursor(c.newRow, c.newColumn);
    }
}

// The position for the action key: a few cards that fit each other.
void actionPosition()
{
    // The cards are chosen so that 6H fits 7S but not 7H, 5C fits 6H, AD can open a second home
    // cell and 2H follows AH. Free cells 2 and 3 and column 3 stay empty for the cases that need
    // an empty place.
    BoardBuilder().column(0, "KS 6H").column(1, "9C 7S").column(2, "7H").column(4, "QD AD")
        .freeCell(0, "5C").freeCell(1, "2H").home(0, "AH").apply();
}

TEST_F(PlayControls, ActionSelectsAColumnAndDeselectsIt)
{
    actionPosition();
    setCursor(1, 0);
    EXPECT_EQ(press(KEY_ACTION), kSilence);
    EXPECT_EQ(state().selection.row, 1);
    EXPECT_EQ(state().selection.column, 0);
    EXPECT_EQ(press(KEY_5), kSilence) << "5 is the action key";
    EXPECT_EQ(state().selection.row, -1);

    // Nothing to select on an empty column or a home cell.
    for (auto [row, column] : {std::pair{1, 3}, std::pair{0, 4}, std::pair{0, 3}}) {
        // Top row places 0 to 3 are free cells and 4 to 7 home cells, so the third pair, 0 and 3,
        // is an empty free cell.
        setCursor(row, column);
        EXPECT_EQ(press(KEY_ACTION), kSilence);
        EXPECT_EQ(state().selection.row, -1) << row << "," << column;
    }
}

TEST_F(PlayControls, ActionOnAnotherColumnTriesTheMove)
{
    actionPosition();
    setCursor(1, 0);
    press(KEY_ACTION);
    setCursor(1, 2);
    EXPECT_EQ(press(KEY_ACTION), kRefusal) << "a red six on a red seven";
    EXPECT_EQ(state().selection.row, 1) << "a refused move keeps the selection";
    // The selection left by the refused move is used again here: 6H goes onto 7S without being
    // selected anew.
    setCursor(1, 1);
    EXPECT_EQ(press(KEY_ACTION), kFlick);
    EXPECT_EQ(columnCards(1), "9C 7S 6H");
    EXPECT_EQ(state().selection.row, -1);
    expectCursor(1, 1);
}

TEST_F(PlayControls, ActionMakesTheMoveOfTheTable)
{
    // The cursor column counts along the whole top row while homeCards counts from the first home
    // cell, so cursor column 5 is read back as home cell 1. AD lands there because home cell 0
    // belongs to the hearts.
    const struct {
        const char* name;
        int32_t selectionRow, selectionColumn, cursorRow, cursorColumn;
        const char* changed;  // a place and its cards after the move
        std::string (*read)(int32_t);
        int32_t index;
    } cases[] = {
        {"column to free cell", 1, 0, 0, 2, "6H", freeCellCard, 2},
        {"column to home cell", 1, 4, 0, 5, "AD", homeCards, 1},
        {"free cell to home cell", 0, 1, 0, 4, "AH 2H", homeCards, 0},
        {"free cell to column", 0, 0, 1, 0, "KS 6H 5C", columnCards, 0},
        {"column to column", 1, 0, 1, 1, "9C 7S 6H", columnCards, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actionPosition();
        // The selection is written straight into the state, so the press below is the only key
        // involved and the flick is its own.
        state().selection.row = c.selectionRow;
        state().selection.column = c.selectionColumn;
        setCursor(c.cursorRow, c.cursorColumn);
        EXPECT_EQ(press(KEY_ACTION), kFlick);
        EXPECT_EQ(c.read(c.index), c.changed);
        EXPECT_EQ(state().selection.row, -1);
    }
}

TEST_F(PlayControls, ActionOnAnOccupiedFreeCellSwitchesTheSelection)
{
    actionPosition();
    setCursor(0, 0);
    press(KEY_ACTION);
    setCursor(0, 1);
    EXPECT_EQ(press(KEY_ACTION), kSilence);
    EXPECT_EQ(state().selection.row, 0);
    EXPECT_EQ(state().selection.column, 1);
    // The selection must stay on cell 1 although the cursor now stands on cell 2; an empty cell is
    // no card to switch to.
    setCursor(0, 2);
    EXPECT_EQ(press(KEY_ACTION), kSilence) << "an empty free cell does nothing";
    EXPECT_EQ(state().selection.column, 1);
    setCursor(0, 1);
    press(KEY_ACTION);
    EXPECT_EQ(state().selection.row, -1) << "the selected cell again deselects";
}

TEST_F(PlayControls, KeyOneSendsTheCardToTheFirstEmptyFreeCell)
{
    actionPosition();
    setCursor(1, 1);
    EXPECT_EQ(press(KEY_1), kFlick);
    EXPECT_EQ(freeCellCard(2), "7S");
    EXPECT_EQ(press(KEY_7), kSilence) << "7 undoes";
    EXPECT_EQ(columnCards(1), "9C 7S");
    EXPECT_EQ(press(KEY_9), kSilence) << "9 redoes";
    EXPECT_EQ(freeCellCard(2), "7S");

    // The redo has filled cell 2 again, so the 6H goes on to cell 3, the last one.
    setCursor(1, 0);
    press(KEY_1);
    EXPECT_EQ(freeCellCard(3), "6H");
    // KS is still in column 0, so the refusal comes from the full cells and not from an empty
    // column.
    setCursor(1, 0);
    EXPECT_EQ(press(KEY_1), kRefusal) << "all four cells taken";
    setCursor(0, 0);
    EXPECT_EQ(press(KEY_1), kSilence) << "the top row: nothing at all";
    setCursor(1, 3);
    EXPECT_EQ(press(KEY_1), kSilence) << "an empty column: nothing at all";
}

TEST_F(PlayControls, KeyThreeSendsTheCardHomeOrIsRefused)
{
    const struct {
        const char* name;
        int32_t row, column;
        std::vector<int32_t> sounds;
    } cases[] = {
        {"ace on a column", 1, 4, kFlick},   {"two in a free cell", 0, 1, kFlick}, {"home cell", 0, 4, kRefusal},
        {"empty column", 1, 3, kRefusal},    {"empty free cell", 0, 2, kRefusal},  {"no fitting home", 1, 0, kRefusal},
        {"no fitting home", 0, 0, kRefusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actionPosition();
        setCursor(c.row, c.column);
        std::string before = boardText();
        EXPECT_EQ(press(KEY_3), c.sounds);
        // Ties the board to the sound: it must change exactly in the cases that flick, and a
        // refusal must leave it as it was.
        EXPECT_EQ(boardText() != before, c.sounds == kFlick);
    }
}

TEST_F(PlayControls, StarRestartsTheSameDealAndCountsALoss)
{
    dealGame(4321);
    gc().soundsOn = true;
    std::string deal = boardText();
    // Both the live streak and the one in the backup start at 3, so that the zeros checked below
    // can only come from the restart.
    gc().currentStreak = 3;
    gc().statisticsBackup.currentStreak = 3;
    int32_t played = gc().gamesPlayed;
    setCursor(1, 2);
    press(KEY_1);
    // Without a real change here, finding the first deal again after the star would prove nothing.
    ASSERT_NE(boardText(), deal);
    EXPECT_EQ(press(KEY_STAR), kClick);
    EXPECT_EQ(gc().gamesPlayed, played + 1);
    EXPECT_EQ(gc().currentStreak, 0);
    EXPECT_EQ(gc().statisticsBackup.currentStreak, 0);
    EXPECT_TRUE(isLost(4321));
    EXPECT_EQ(gc().state.gameNumber, 4321);
    EXPECT_EQ(gc().screenState, Dealing);
    EXPECT_EQ(boardText(), deal);
    // The move made before the restart must not be left to undo: the list is empty and its
    // position is back at -1.
    EXPECT_EQ(gc().state.history.position, -1);
    EXPECT_EQ(static_cast<int32_t>(gc().state.history.moves.size()), 0);
}

// Wins a one-card game with the action key.
void winByKeys()
{
    BoardBuilder().allHomeBut("KS").freeCell(0, "KS").apply();
    state().selection.row = 0;
    state().selection.column = 0;
    setCursor(0, 4);
    dispatchKey(app(), KEY_ACTION);
    // A fatal assertion returns from this helper only, not from the test that called it, and it
    // needs a function returning void.
    ASSERT_EQ(controller().screenState, GameWon);
}

TEST_F(PlayControls, SoftOneOnTheWonBoardCountsNothing)
{
    winByKeys();
    // Both counts are read after the win, so they already hold whatever the win added and must
    // stay equal from here.
    int32_t played = gc().gamesPlayed;
    int32_t lost = gc().records.lostGames.iSize;
    dispatchKey(app(), KEY_SOFT1);
    EXPECT_EQ(gc().gamesPlayed, played);
    EXPECT_EQ(gc().records.lostGames.iSize, lost);
    EXPECT_EQ(gc().screenState, Dealing);
}

TEST_F(PlayControls, AGameDealtAfterAWinAndAMenuTripCountsWhenAbandoned)
{
    winByKeys();
    int32_t streak = gc().currentStreak;
    // The streak has to be above zero first, or the zero expected at the end would not show a
    // reset.
    ASSERT_GT(streak, 0);
    dispatchKey(app(), KEY_SOFT2);
    ASSERT_EQ(gc().screenState, Menu);
    dispatchKey(app(), KEY_BACK);
    ASSERT_EQ(gc().screenState, GameWon);
    dispatchKey(app(), KEY_ACTION);  // any key on the won board deals anew
    ASSERT_EQ(gc().screenState, Dealing);
    // The first key only left the won board for the deal; this second one starts the play, and
    // from then on leaving counts as a loss.
    dispatchKey(app(), KEY_ACTION);
    ASSERT_EQ(gc().screenState, Playing);
    // The number is kept before the soft key is sent, so the loss is looked up for the game being
    // abandoned.
    int32_t number = gc().state.gameNumber;
    int32_t played = gc().gamesPlayed;
    dispatchKey(app(), KEY_SOFT1);
    EXPECT_EQ(gc().gamesPlayed, played + 1);
    EXPECT_EQ(gc().currentStreak, 0);
    EXPECT_TRUE(isLost(number));
}

// The main loop asks the latched keys once a frame in its fixed order.
class PollOrder : public PlayControls {
protected:
    std::vector<int32_t> frameWith(std::initializer_list<const char*> keys)
    {
        letSoundsEnd();
        size_t mark = soundMark();
        // All keys are posted before a frame runs, so they are latched together and their posting
        // order is lost.
        for (const char* key : keys) postKey(key);
        // The first frame's pumping latches the keys, the second asks for them.
        runFrames(2);
        return soundsSince(mark);
    }
};

TEST_F(PollOrder, AKeyPressedThreeTimesInOneFrameCountsOnce)
{
    BoardBuilder().apply();
    setCursor(1, 0);
    // One step left from column 0 wraps to 7, while three steps would have ended on column 5.
    EXPECT_EQ(frameWith({"left", "left", "left"}), kClick);
    expectCursor(1, 7);
}

TEST_F(PollOrder, UpIsAskedBeforeDown)
{
    BoardBuilder().apply();
    setCursor(0, 3);
    // Up is asked first and stays in row 0 with a click, then down moves to row 1. Asked the other
    // way round, the cursor would end in row 0.
    EXPECT_EQ(frameWith({"down", "up"}), (std::vector<int32_t>{SOUND_CLICK, SOUND_CLICK}));
    expectCursor(1, 3);
}

TEST_F(PollOrder, ADigitComesOnlyFromItsCharacter)
{
    BoardBuilder().apply();
    setCursor(1, 3);
    letSoundsEnd();
    // Only the key going down and up is posted here, without a character message, so the cursor
    // must not move; the same digit sent through frameWith then moves it up.
    os::postInput(os::WM_KEYDOWN, '2', 0);
    os::postInput(os::WM_KEYUP, '2', 0);
    runFrames(2);
    expectCursor(1, 3);
    frameWith({"2"});
    expectCursor(0, 3);
}

}  // namespace
