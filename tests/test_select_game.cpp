// SPDX-License-Identifier: GPL-3.0-or-later
// The Select Game screen: typing a game number, the won and lost lists with their pages, focus and
// reset, the three ways Done goes, and what the screen shows.
#include <gtest/gtest.h>

#include "HeadlessRun.h"
#include "ScreenTestSupport.h"
#include "gfx/Text.h"
#include "screens/ScreenTable.h"

using namespace testing_support;

namespace {

// Drives the Select Game screen with key presses and checks the sounds, the controller's state and
// the drawn pixels. Typing changes state.gameNumber in place, while savedGameNumber keeps the
// number from before, which Cancel restores and Done compares with. Opening through openFromPlay
// also runs the code that sorts the losses and picks the focus; tests that only look at the
// picture set the fields by hand and call drawn. The last test takes the same path through the
// headless program and reads the state files it writes.
class SelectGameTest : public ScreenTest {
protected:
    // The menu item "Select Game", from play.
    static void openFromPlay()
    {
        openMenuAt(2);
        pressKeys({"action"});
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_EQ(controller().screenState, SelectGame);
    }

    static Frame drawn()
    {
        Frame frame;
        drawScreenOf(SelectGame, frame.surface);
        return frame;
    }
};

TEST_F(SelectGameTest, TypingBuildsTheNumberAndBackDropsTheLastDigit)
{
    gc().state.gameNumber = 0;
    openFromPlay();
    struct Step {
        const char* key;
        int32_t number;
        std::vector<int32_t> sounds;
    };
    // A digit gives number * 10 + digit and back gives number / 10, so 123456 becomes 12345 and
    // then 123459 with "9". Zero stays zero for "0" and back, yet still clicks. A seventh digit is
    // refused whatever it is, even "0".
    const Step steps[] = {
        {"0", 0, kClick},       {"5", 5, kClick},      {"back", 0, kClick},   {"back", 0, kClick},
        {"1", 1, kClick},       {"2", 12, kClick},     {"3", 123, kClick},    {"4", 1234, kClick},
        {"5", 12345, kClick},   {"6", 123456, kClick}, {"7", 123456, kRefusal}, {"back", 12345, kClick},
        {"9", 123459, kClick},  {"0", 123459, kRefusal},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(press(step.key), step.sounds) << step.key << " to " << step.number;
        EXPECT_EQ(gc().state.gameNumber, step.number) << step.key;
        EXPECT_EQ(gc().screenState, SelectGame);
    }
}

TEST_F(SelectGameTest, TheLargestNumberIsSixDigitsOfNines)
{
    gc().state.gameNumber = 99999;
    openFromPlay();
    // 99999 * 10 + 9 is 999999; one more digit would make seven.
    EXPECT_EQ(press("9"), kClick);
    EXPECT_EQ(gc().state.gameNumber, 999999);
    EXPECT_EQ(press("9"), kRefusal);
    EXPECT_EQ(gc().state.gameNumber, 999999);
}

// A damaged store may give a negative game number; typing holds it to six digits, without overflow.
TEST_F(SelectGameTest, ANegativeNumberTakesDigitsWithoutOverflow)
{
    gc().state.gameNumber = -99999;
    openFromPlay();
    EXPECT_EQ(press("9"), kClick);
    // -99999 * 10 + 9 is -999981. The limit must look at the size and not the sign, or the next
    // digit would be accepted.
    EXPECT_EQ(gc().state.gameNumber, -999981);
    EXPECT_EQ(press("9"), kRefusal);
    EXPECT_EQ(gc().state.gameNumber, -999981);
}

// Zero shows only the blinking cursor; another number stands at x = 116 with the cursor just after it.
TEST_F(SelectGameTest, TheEntryFieldShowsTheNumberAndTheBlinkingCursor)
{
    // The field's background; a pixel of any other colour inside it counts as ink below.
    constexpr Pixel kFieldFill = 0xDFFF;
    struct Case {
        int32_t number;
        const char* text;
    };
    for (const Case& c : {Case{0, ""}, Case{5, "5"}, Case{123456, "123456"}}) {
        gc().state.gameNumber = c.number;
        for (bool shown : {false, true}) {
            // The cursor blinks with time, so the wanted phase has to be reached before the screen
            // is drawn.
            waitForCursor(shown);
            Frame frame = drawn();
            int32_t ink = 0;
            for (int32_t y = 31; y <= 43; ++y) {
                for (int32_t x = 110; x <= 167; ++x) ink += frame.at(x, y) != kFieldFill;
            }
            // The field is empty in one case only: number zero with the cursor hidden.
            EXPECT_EQ(ink > 0, shown || c.number != 0) << c.number;
            Frame expected;
            // The expected frame is filled all over with the field's colour, although only the
            // field's inside is compared.
            for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) expected.surface.pixels[i] = kFieldFill;
            drawText(boldFont(), expected.surface, 116, 32, c.text, ALIGN_LEFT);
            // The cursor's place follows from the text's width, so for zero, whose text is empty,
            // it stands at 116 itself.
            drawText(boldFont(), expected.surface, 116 + textWidth(boldFont(), c.text), 32, shown ? "_" : "",
                     ALIGN_LEFT);
            EXPECT_TRUE(sameRegion(frame, expected, 110, 31, 167, 43)) << c.number << " " << shown;
        }
    }
}

TEST_F(SelectGameTest, CountLabelsSayWinsAndLosses)
{
    struct Case {
        int32_t won;
        std::vector<int32_t> lost;
        bool pending;
        const char* wonLabel;
        const char* lostLabel;
    };
    // The singular is for exactly one; zero takes the plural. In the last row the lists still hold
    // entries, but a pending reset already shows both counts as zero.
    const Case cases[] = {
        {0, {}, false, "0 wins", "0 losses"},
        {1, {8}, false, "1 win", "1 loss"},
        {3, {8, 9}, false, "3 wins", "2 losses"},
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false, "12 wins", "11 losses"},
        {12, {8}, true, "0 wins", "0 losses"},
    };
    for (const Case& c : cases) {
        fillWon(c.won);
        fillLost(c.lost);
        app().screen<SelectGameScreen>().clearListsPending = c.pending ? 1 : 0;
        Frame frame = drawn();
        Frame expected;
        paintWhite(expected);
        // The ink colour is kept in the shared font object, which the screen draws with too, so it
        // is set after drawn and before the expected text.
        boldFont().inkColor = COLOR_BLACK;
        drawText(boldFont(), expected.surface, 44, 60, c.wonLabel, ALIGN_CENTER);
        drawText(boldFont(), expected.surface, 132, 60, c.lostLabel, ALIGN_CENTER);
        EXPECT_TRUE(sameRegion(frame, expected, 0, 46, 175, 68)) << c.wonLabel << ", " << c.lostLabel;
    }
}

TEST_F(SelectGameTest, OpeningSortsTheLossesByNumberAndFocusesALongWonList)
{
    fillLost({50, 7, 300, 12});
    // Ten entries fill one page and the eleventh needs a second, so the focus changes between
    // these two sizes.
    for (int32_t won : {10, 11}) {
        fillWon(won);
        openFromPlay();
        EXPECT_EQ(lostNumbers(), std::vector<int32_t>({7, 12, 50, 300}));
        EXPECT_EQ(app().screen<SelectGameScreen>().wonListFocused, won > 10 ? 1 : 0) << won;
        EXPECT_EQ(gc().savedGameNumber, kTestGame);
        // Cancel leads to the menu and the next key leaves it, so that the second round can open
        // from play again.
        pressKeys({"soft2"});
        pressKeys({"soft1"});
    }
}

TEST_F(SelectGameTest, ElevenWonGamesMakeTwoPages)
{
    fillWon(11);
    openFromPlay();
    Frame first = drawn();
    // The thumb covers the upper half of the 106-pixel track, in the yellow focus rim.
    EXPECT_EQ(first.at(78, 71), COLOR_DARK_GREY);
    EXPECT_EQ(first.at(84, 124), COLOR_DARK_GREY);
    EXPECT_EQ(first.at(81, 125), COLOR_YELLOW);
    // Row 127 lies below the rim: the bare track shows in the middle, and the background at the
    // rim's column.
    EXPECT_EQ(first.at(81, 127), COLOR_GREY);
    EXPECT_EQ(first.at(84, 177), COLOR_GREY);
    EXPECT_EQ(first.at(76, 69), COLOR_YELLOW);
    EXPECT_EQ(first.at(86, 126), COLOR_YELLOW);
    EXPECT_EQ(first.at(76, 127), COLOR_CARD_FACE);

    EXPECT_EQ(press("down"), kClick);
    // One press moves by a whole page, so the top entry goes from 0 to 10.
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 10);
    Frame second = drawn();
    // On the second page the picture is reversed: the track shows above the rim, which starts at
    // row 122, and the thumb runs down to row 177.
    EXPECT_EQ(second.at(81, 121), COLOR_GREY);
    EXPECT_EQ(second.at(76, 122), COLOR_YELLOW);
    EXPECT_EQ(second.at(81, 124), COLOR_DARK_GREY);
    EXPECT_EQ(second.at(81, 177), COLOR_DARK_GREY);
    // Entry 10 (470) stands alone on the page, its digits centred on x = 53, 60 and 67.
    Frame expected;
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) expected.surface.pixels[i] = COLOR_CARD_FACE;
    smallFont().inkColor = COLOR_BLACK;
    drawText(smallFont(), expected.surface, 53, 74, "4", ALIGN_CENTER);
    drawText(smallFont(), expected.surface, 60, 74, "7", ALIGN_CENTER);
    drawText(smallFont(), expected.surface, 67, 74, "0", ALIGN_CENTER);
    // The region spans the list and not just the one entry, so anything left from the first page
    // would show up as a difference.
    EXPECT_TRUE(sameRegion(second, expected, 9, 72, 75, 176));

    // Paging stops at both ends: a press past either is refused and leaves the top entry where it
    // was.
    EXPECT_EQ(press("down"), kRefusal);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 10);
    EXPECT_EQ(press("up"), kClick);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 0);
    EXPECT_EQ(press("up"), kRefusal);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 0);
}

TEST_F(SelectGameTest, LeftAndRightMoveTheFocusOnlyToALongList)
{
    fillWon(11);
    // Twelve losses make this list long as well; a list of ten or fewer could not take the focus.
    fillLost({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    openFromPlay();
    EXPECT_EQ(press("right"), kClick);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListFocused, 0);
    EXPECT_EQ(press("down"), kClick);
    EXPECT_EQ(app().screen<SelectGameScreen>().lostListTop, 10);
    // Paging moves only the list in focus.
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 0);
    Frame frame = drawn();
    // The lost list's scroll bar stands 84 pixels to the right of the won list's, so column 160
    // here matches column 76 there.
    EXPECT_EQ(frame.at(160, 127), COLOR_YELLOW) << "the rim is around the lost list's thumb";
    EXPECT_EQ(frame.at(76, 72), COLOR_CARD_FACE) << "and not around the won list's";
    EXPECT_EQ(press("left"), kClick);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListFocused, 1);
}

TEST_F(SelectGameTest, ShortListsHaveNoScrollBarAndRefusePaging)
{
    fillWon(3);
    fillLost({5, 6});
    openFromPlay();
    for (const char* key : {"left", "right"}) {
        // The key clicks although the focus has nowhere to go, unlike up and down, which are
        // refused.
        EXPECT_EQ(press(key), kClick) << key;
        EXPECT_EQ(app().screen<SelectGameScreen>().wonListFocused, 0) << key;
    }
    for (const char* key : {"up", "down"}) {
        EXPECT_EQ(press(key), kRefusal) << key;
        EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 0) << key;
        EXPECT_EQ(app().screen<SelectGameScreen>().lostListTop, 0) << key;
    }
    Frame frame = drawn();
    EXPECT_EQ(frame.at(81, 150), COLOR_CARD_FACE);
    EXPECT_EQ(frame.at(165, 150), COLOR_CARD_FACE);
    // With no long list there is no focus rim, so yellow may appear nowhere. ASSERT stops at the
    // first such pixel and avoids thousands of messages.
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) ASSERT_NE(frame.surface.pixels[i], COLOR_YELLOW);
}

TEST_F(SelectGameTest, ActionMarksTheResetCancelForgetsItDoneEmptiesTheLists)
{
    fillWon(11);
    fillLost({5, 6});
    openFromPlay();
    EXPECT_EQ(press("action"), kClick);
    EXPECT_EQ(app().screen<SelectGameScreen>().clearListsPending, 1);
    EXPECT_EQ(gc().records.wonGames.iSize, 11) << "only marked";
    // A digit is typed as well, so that Cancel has two things to undo: the mark and the changed
    // number.
    pressKeys({"3"});
    EXPECT_EQ(press("soft2"), kClick);
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(app().screen<SelectGameScreen>().clearListsPending, 0);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    EXPECT_EQ(wonNumbers().size(), 11u);
    EXPECT_EQ(lostNumbers(), std::vector<int32_t>({5, 6}));

    pressKeys({"action"});  // Select Game again, from the menu
    ASSERT_EQ(gc().screenState, SelectGame);
    // Cancel dropped the first mark, so the reset must be marked again before Done can carry it
    // out.
    pressKeys({"action"});
    EXPECT_EQ(press("soft1"), kClick);
    EXPECT_EQ(gc().screenState, Playing) << "the number is unchanged";
    // The reset does not depend on a new game: the lists are emptied even though Done only goes
    // back to play.
    EXPECT_EQ(gc().records.wonGames.iSize, 0);
    EXPECT_EQ(gc().records.lostGames.iSize, 0);
}

TEST_F(SelectGameTest, DoneWithTheNumberUnchangedReturnsToPlay)
{
    openFromPlay();
    // The number ends as it began, so Done must compare values and not merely note that something
    // was typed.
    pressAll({"back", "2"});  // 4242 -> 424 -> 4242
    EXPECT_EQ(press("soft1"), kClick);
    EXPECT_EQ(gc().screenState, Playing);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    EXPECT_EQ(gc().gamesPlayed, 0);
}

TEST_F(SelectGameTest, DoneWithANewNumberOnAWonBoardDealsItAtOnce)
{
    gc().records.wonGames[0] = kTestGame;
    // On a won board there is no game to lose, so Done neither asks nor adds a loss.
    gc().screenState = GameWon;
    gc().gamesPlayed = 1;
    openFromPlay();
    // Four backs take 4242 down to 0, so that the "9" stands alone.
    pressAll({"back", "back", "back", "back", "9"});
    // Two clicks are heard here, against one when Done asks first or just returns to play.
    EXPECT_EQ(press("soft1"), std::vector<int32_t>({SOUND_CLICK, SOUND_CLICK}));
    // Both states are accepted, as the deal may be over by the time press returns.
    EXPECT_TRUE(gc().screenState == Dealing || gc().screenState == Playing) << gc().screenState;
    EXPECT_EQ(gc().state.gameNumber, 9);
    EXPECT_EQ(gc().gamesPlayed, 1);
    EXPECT_EQ(lostNumbers(), std::vector<int32_t>());
}

TEST_F(SelectGameTest, DoneWithANewNumberDuringPlayAsksFirst)
{
    openFromPlay();
    pressKeys({"1"});
    EXPECT_EQ(press("soft1"), kClick);
    EXPECT_EQ(gc().screenState, ConfirmNewGame);
    // 4242 * 10 + 1 is 42421. While the question is open, gameNumber already holds the new number
    // and savedGameNumber the running game's, so neither may be overwritten.
    EXPECT_EQ(gc().state.gameNumber, kTestGame * 10 + 1);
    EXPECT_EQ(gc().savedGameNumber, kTestGame);
}

TEST_F(SelectGameTest, KeysTheScreenDoesNotUseAreSilent)
{
    openFromPlay();
    // An unused key makes no sound at all, which differs from a refusal.
    EXPECT_EQ(press("star"), kSilence);
    EXPECT_EQ(gc().screenState, SelectGame);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
}

// --- what the screen looks like ---

TEST_F(SelectGameTest, ShortListsLookAsDrawnBefore)
{
    gc().state.gameNumber = 4711;
    fillWon(1, 52);
    fillLost({123456, 8, 9004});
    // The focus is set by hand because the opening code, which would choose it, does not run here.
    // The lists are not sorted for the same reason.
    app().screen<SelectGameScreen>().wonListFocused = 0;
    // The picture depends on the blink, so the phase has to be fixed before it is compared.
    waitForCursor(true);
    EXPECT_TRUE(matchesReference("select_game_short", drawn().surface.pixels));
}

TEST_F(SelectGameTest, LongListsLookAsDrawnBefore)
{
    gc().state.gameNumber = 999999;
    fillWon(15, 3, 6571);
    fillLost({900001, 2, 33, 444, 5555, 66666, 777777, 80, 91, 102, 113, 124});
    // Starts the won list on its second page, where 15 games leave five entries.
    app().screen<SelectGameScreen>().wonListTop = 10;
    app().screen<SelectGameScreen>().wonListFocused = 1;
    waitForCursor(false);
    EXPECT_TRUE(matchesReference("select_game_long", drawn().surface.pixels));
}

TEST_F(SelectGameTest, PendingResetLooksAsDrawnBefore)
{
    gc().state.gameNumber = 0;
    fillWon(15);
    fillLost({5, 6});
    app().screen<SelectGameScreen>().wonListFocused = 1;
    // The lists stay filled and only the mark is set, so the picture shows what a pending reset
    // hides.
    app().screen<SelectGameScreen>().clearListsPending = 1;
    waitForCursor(true);
    EXPECT_TRUE(matchesReference("select_game_pending", drawn().surface.pixels));
}

// --- the real program, through a script ---

TEST(SelectGameHeadless, ANewNumberIsConfirmedAndTheOldGameCountsAsLost)
{
    HeadlessRun run;
    std::string script = "wait 2100\nkey action\nstate play.json\nkey soft2\nkey down\nkey down\nkey action\n"
                         "state select.json\n";
    // Seven backs clear a number of any length up to six digits; extra ones at zero change
    // nothing.
    for (int i = 0; i < 7; ++i) script += "key back\n";
    // Seven digits are typed so that the last is refused. The first soft1 only brings up the
    // question, and the second accepts it.
    script += "key 1\nkey 2\nkey 3\nkey 4\nkey 5\nkey 6\nkey 7\nstate typed.json\nwait 300\nkey soft1\nstate confirm.json\n"
              "key soft1\nstate dealt.json\n";
    auto result = run.run(script);
    ASSERT_EQ(result.status, 0) << result.errors;
    // The script does not choose the first game, so its number is read from the state and used as
    // the reference below.
    const int oldNumber = run.state("play.json")["gameNumber"];

    nlohmann::json select = run.state("select.json");
    EXPECT_EQ(select["screenState"], 22);
    EXPECT_EQ(select["previousScreenState"], 4);
    EXPECT_EQ(select["savedGameNumber"], oldNumber);

    nlohmann::json typed = run.state("typed.json");
    EXPECT_EQ(typed["gameNumber"], 123456);
    EXPECT_EQ(typed["sounds"].back()["kind"], 3) << "the seventh digit is refused";

    nlohmann::json confirm = run.state("confirm.json");
    EXPECT_EQ(confirm["screenState"], 27);
    EXPECT_EQ(confirm["sounds"].back()["kind"], 1);

    nlohmann::json dealt = run.state("dealt.json");
    EXPECT_TRUE(dealt["screenState"] == 3 || dealt["screenState"] == 4) << dealt["screenState"];
    EXPECT_EQ(dealt["gameNumber"], 123456);
    EXPECT_EQ(dealt["gamesPlayed"], 1);
    // The abandoned game enters the losses under its old number, although gameNumber had already
    // changed while typing.
    EXPECT_EQ(dealt["lostGames"], nlohmann::json::array({oldNumber}));
    // The sounds add up over the run, so accepting the question must make the list longer by
    // exactly one.
    EXPECT_EQ(dealt["sounds"].size(), confirm["sounds"].size() + 1) << "OK clicks once, in the deal";
}

}  // namespace
