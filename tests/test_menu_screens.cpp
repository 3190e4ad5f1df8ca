// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu, the Statistics screen and the confirmation before a new game number: their keys,
// what they count, the sounds, and the pixels of the chrome and the rows.
#include <gtest/gtest.h>

#include <cstdio>

#include "ScreenTestSupport.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "screens/Chrome.h"
#include "screens/ScreenTable.h"

using namespace testing_support;

namespace {

// Walks the menu, Statistics and confirmation screens by key presses and checks the screen state,
// the counters, the lost numbers and the sounds each press returns. The drawing tests paint into a
// Frame and compare it with single pixels, with a second Frame built from the drawing primitives,
// or with a stored reference picture. All of them work on one shared controller and app, so tests
// that loop over played cases call SetUp again before each case. A deal that has just begun may be
// seen as Dealing or Playing, and the tests accept either.
bool dealtOrPlaying(ScreenState state) { return state == Dealing || state == Playing; }

// --- the chrome ---

using ChromeTest = ScreenTest;

TEST_F(ChromeTest, TitleBarAndSoftKeyBoxesHaveTheirRectanglesAndLines)
{
    Frame frame;
    paintWhite(frame);
    // White and opaque are the opposite of what is checked after the drawing, so the checks hold
    // only if the chrome itself sets the font.
    largeFont().inkColor = COLOR_WHITE;
    largeFont().transparent = false;
    drawTitleBar(frame.surface, "");
    drawLeftSoftKey(frame.surface, "");
    drawRightSoftKey(frame.surface, "");
    EXPECT_EQ(largeFont().inkColor, COLOR_BLACK) << "left black for the labels and rows drawn after it";
    EXPECT_TRUE(largeFont().transparent);
    struct Probe {
        int32_t x;
        int32_t y;
        Pixel color;
    };
    // From top to bottom: the title bar fills y = 0 to 19 with a line at 20, the body runs from 21
    // to 199, and the line at 200 tops the soft-key boxes at 201 to 219. The column x = 88 parts
    // the boxes, leaving 0 to 87 on the left and 89 to 175 on the right.
    const Probe probes[] = {
        {0, 0, COLOR_GREY},          {175, 19, COLOR_GREY},        {0, 20, COLOR_BLACK},      {175, 20, COLOR_BLACK},
        {0, 21, COLOR_WHITE},        {0, 199, COLOR_WHITE},        {0, 200, COLOR_BLACK},     {175, 200, COLOR_BLACK},
        {88, 201, COLOR_BLACK},      {88, 219, COLOR_BLACK},       {0, 201, COLOR_LIGHT_GREY}, {87, 219, COLOR_LIGHT_GREY},
        {89, 201, COLOR_LIGHT_GREY}, {175, 219, COLOR_LIGHT_GREY},
    };
    for (const Probe& p : probes) EXPECT_EQ(frame.at(p.x, p.y), p.color) << p.x << ", " << p.y;
}

TEST_F(ChromeTest, AnOptionIsALabelRowAndAValueRowWithTheMarker)
{
    for (bool selected : {false, true}) {
        // Red is neither the label's nor the value's ink, so finding it afterwards shows that it
        // was put back.
        largeFont().inkColor = COLOR_RED;
        Frame frame;
        paintWhite(frame);
        // The call moves rowTop past both rows: the label takes y = 40 to 55 and the value 56 to
        // 71, so the next item starts at 40 + 2 * 16 = 72.
        int32_t rowTop = 40;
        drawOptionItem(gc().view, frame.surface, "Sounds", "On", rowTop, selected);
        EXPECT_EQ(rowTop, 72);
        EXPECT_EQ(largeFont().inkColor, COLOR_RED) << "the colour in force is given back";

        const Pixel valueBack = selected ? COLOR_BLUE : COLOR_WHITE;
        const Pixel valueInk = selected ? COLOR_WHITE : COLOR_BLACK;
        Frame expected;
        paintWhite(expected);
        if (selected) VWRectangle(expected.surface, 0, 56, 175, 71, BOX_SOLID, COLOR_BLUE, COLOR_BLUE);
        largeFont().inkColor = COLOR_BLACK;
        drawText(largeFont(), expected.surface, 11, 41, "Sounds", ALIGN_LEFT);
        // The marker takes the same ink as the value, so both turn white on the blue bar.
        gc().view.fillSheetMask(expected.surface, 155, 58, 19, 11, 0, 87, valueInk);
        largeFont().inkColor = valueInk;
        drawText(largeFont(), expected.surface, 88, 57, "On", ALIGN_CENTER);
        // The region is the whole display, so a stray pixel outside the two rows fails too.
        EXPECT_TRUE(sameRegion(frame, expected, 0, 0, 175, 219)) << selected;
        EXPECT_EQ(frame.at(0, 56), valueBack) << selected;
        EXPECT_EQ(frame.at(0, 55), COLOR_WHITE) << "the label row is never highlighted";
    }
}

using MenuTest = ScreenTest;

TEST_F(MenuTest, UpAndDownWrapAroundTheEightItems)
{
    // From item 0, one step up and one step down cross both ends of the list: 0 to 7, then 7 to 0.
    openMenuAt(0);
    ASSERT_EQ(gc().screenState, Menu);
    EXPECT_EQ(press("up"), kClick);
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 7);  // "About"
    EXPECT_EQ(press("down"), kClick);
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 0);  // "New Game"
}

TEST_F(MenuTest, BothSoftKeysReturnToPlayAndReopeningStartsAtNewGame)
{
    for (const char* key : {"soft1", "soft2"}) {
        openMenuAt(2);
        EXPECT_EQ(press(key), kClick) << key;
        EXPECT_EQ(gc().screenState, Playing) << key;
        // The cursor is read in play, before the menu is opened again, so leaving the menu must
        // already have put it back from 2 to 0.
        EXPECT_EQ(app().screen<MenuScreen>().cursor, 0) << key;
    }
}

TEST_F(MenuTest, UnusedKeysDoNothingAndPlayNothing)
{
    openMenuAt(2);
    for (const char* key : {"0", "1", "2", "5", "8", "9", "star", "left", "right"}) {
        EXPECT_EQ(press(key), kSilence) << key;
        EXPECT_EQ(gc().screenState, Menu) << key;
        EXPECT_EQ(app().screen<MenuScreen>().cursor, 2) << key;
    }
}

TEST_F(MenuTest, ItemsOpenTheirScreensAndTheMenuKeepsTheChosenItem)
{
    struct Case {
        int32_t item;
        ScreenState screen;
        const char* backToMenu;
    };
    // The key that leads back differs: the first two screens return to the menu with soft2, the
    // other four with Back.
    const Case cases[] = {
        {2, SelectGame, "soft2"}, {3, Statistics, "soft2"}, {4, Options, "back"},
        {5, Rules, "back"},       {6, Help, "back"},        {7, About, "back"},
    };
    for (const Case& c : cases) {
        SetUp();
        openMenuAt(c.item);
        EXPECT_EQ(press("action"), kClick) << c.item;
        EXPECT_EQ(gc().screenState, c.screen) << c.item;
        // previousScreenState keeps the play state under the menu, not Menu itself, even on a
        // screen opened from the menu.
        EXPECT_EQ(gc().previousScreenState, Playing) << c.item;
        pressKeys({c.backToMenu});
        EXPECT_EQ(gc().screenState, Menu) << c.item;
        EXPECT_EQ(app().screen<MenuScreen>().cursor, c.item);
    }
}

TEST_F(MenuTest, StatisticsThenCancelLeavesStatisticsSelectedUntilTheMenuIsLeft)
{
    openMenuAt(3);
    pressAll({"action", "soft2"});
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 3);
    // soft1 leaves the menu for play, and soft2 then opens it afresh at item 0. Coming back from
    // Statistics alone does not reset the cursor.
    pressAll({"soft1", "soft2"});
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 0);
}

TEST_F(MenuTest, NewGameAndRestartDuringPlayCountTheGameAsLost)
{
    for (int32_t item : {0, 1}) {
        SetUp();
        // A streak above zero is needed for its fall to 0 to show.
        gc().currentStreak = 2;
        openMenuAt(item);
        // One press gives two clicks here, where the items that only open a screen give one.
        EXPECT_EQ(press("action"), std::vector<int32_t>({SOUND_CLICK, SOUND_CLICK})) << item;
        EXPECT_TRUE(dealtOrPlaying(gc().screenState)) << item;
        EXPECT_EQ(gc().gamesPlayed, 1) << item;
        EXPECT_EQ(gc().currentStreak, 0) << item;
        EXPECT_EQ(lostNumbers(), std::vector<int32_t>({kTestGame})) << item;
    }
    // This stands after the loop and so reads what the last case, item 1, left behind. New Game is
    // not held to any number.
    EXPECT_EQ(gc().state.gameNumber, kTestGame) << "Restart deals the same game again";
}

// The board after a win: the number is in the won list and the state is GameWon.
void winTheGame()
{
    GameController& gc = controller();
    gc.records.wonGames[0] = kTestGame;
    gc.screenState = GameWon;
    gc.gamesPlayed = 5;
    gc.gamesWon = 5;
    gc.currentStreak = 3;
    // The live streak and its backup agree, so the 3 expected later is the same whichever of them
    // it comes from.
    gc.statisticsBackup.currentStreak = 3;
}

TEST_F(MenuTest, RestartOnAWonBoardCountsAGameButNoLoss)
{
    winTheGame();
    openMenuAt(1);
    // With screenState now Menu, previousScreenState is what still says that the board under it
    // was won.
    ASSERT_EQ(gc().previousScreenState, GameWon);
    EXPECT_EQ(press("action"), std::vector<int32_t>({SOUND_CLICK, SOUND_CLICK}));
    EXPECT_TRUE(dealtOrPlaying(gc().screenState));
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    // Restart adds one game, 5 + 1 = 6, and ends the streak of 3, yet the won number does not
    // enter the lost list.
    EXPECT_EQ(gc().gamesPlayed, 6);
    EXPECT_EQ(gc().currentStreak, 0);
    EXPECT_EQ(lostNumbers(), std::vector<int32_t>());
}

TEST_F(MenuTest, NewGameOnAWonBoardCountsNothing)
{
    winTheGame();
    openMenuAt(0);
    EXPECT_EQ(press("action"), std::vector<int32_t>({SOUND_CLICK, SOUND_CLICK}));
    EXPECT_TRUE(dealtOrPlaying(gc().screenState));
    // Unlike Restart on the same board, New Game leaves the 5 games and the streak of 3 as they
    // were.
    EXPECT_EQ(gc().gamesPlayed, 5);
    EXPECT_EQ(gc().currentStreak, 3);
    EXPECT_EQ(lostNumbers(), std::vector<int32_t>());
}

TEST_F(MenuTest, RowsStandSixteenPixelsApartAndTheHintBelowThem)
{
    for (int32_t selected = 0; selected < 8; ++selected) {
        app().screen<MenuScreen>().cursor = selected;
        Frame frame;
        drawScreenOf(Menu, frame.surface);
        for (int32_t row = 0; row < 8; ++row) {
            // The first row starts right under the title bar's line at y = 20. Row 7 starts at 21
            // + 112 = 133 and ends at 148.
            const int32_t top = 21 + 16 * row;
            const Pixel bar = row == selected ? COLOR_BLUE : COLOR_WHITE;
            // The first pixel of the row and, below, its last one are opposite corners, so the bar
            // must span the full width and all 16 lines.
            EXPECT_EQ(frame.at(0, top), bar) << selected << " " << row;
            EXPECT_EQ(frame.at(175, top + 15), bar) << selected << " " << row;
        }
        EXPECT_EQ(frame.at(0, 149), COLOR_WHITE) << "the eighth row ends at y = 148";
    }
    // Between the rows and the soft keys there is nothing but the hint, at y = 186.
    Frame frame;
    drawScreenOf(Menu, frame.surface);
    Frame expected;
    paintWhite(expected);
    smallFont().inkColor = COLOR_BLACK;
    drawText(smallFont(), expected.surface, 88, 186, "press action key to enter menu", ALIGN_CENTER);
    // The region lies between the last row's end at 148 and the soft-key line at 200. The expected
    // frame has neither rows nor boxes, so a wider region would differ.
    EXPECT_TRUE(sameRegion(frame, expected, 0, 149, 175, 199));
    EXPECT_EQ(frame.at(0, 199), COLOR_WHITE);
    EXPECT_EQ(frame.at(0, 200), COLOR_BLACK) << "the soft-key boxes start at y = 200";
}

TEST_F(MenuTest, MenuLooksAsDrawnBefore)
{
    // The reference picture has its bar on item 3, so the cursor must be set before drawing.
    app().screen<MenuScreen>().cursor = 3;
    Frame frame;
    drawScreenOf(Menu, frame.surface);
    EXPECT_TRUE(matchesReference("menu", frame.surface.pixels));
}

// --- Statistics ---

using StatisticsTest = ScreenTest;

TEST_F(StatisticsTest, OpeningTakesTheBackups)
{
    // Four different values, so a backup taken from the wrong counter would show.
    gc().gamesWon = 4;
    gc().gamesPlayed = 9;
    gc().longestStreak = 3;
    gc().currentStreak = 2;
    openMenuAt(3);
    pressKeys({"action"});
    ASSERT_EQ(gc().screenState, Statistics);
    EXPECT_EQ(gc().statisticsBackup.gamesWon, 4);
    EXPECT_EQ(gc().statisticsBackup.gamesPlayed, 9);
    EXPECT_EQ(gc().statisticsBackup.longestStreak, 3);
    EXPECT_EQ(gc().statisticsBackup.currentStreak, 2);
}

TEST_F(StatisticsTest, ResetCancelBackAndDone)
{
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        ScreenState screen;
        bool zeroed;
        std::vector<int32_t> lastSounds;
    };
    // Reset zeroes the live counters at once. Cancel then brings back 4, 9, 3 and 2, while Back
    // and Done keep the zeros. Without a reset, Cancel and Done both leave the counters alone.
    const Case cases[] = {
        {"reset", {"action"}, Statistics, true, kClick},
        {"reset, cancel", {"action", "soft2"}, Menu, false, kClick},
        {"reset, back", {"action", "back"}, Menu, true, kClick},
        {"reset, done", {"action", "soft1"}, Playing, true, kClick},
        {"cancel", {"soft2"}, Menu, false, kClick},
        {"done", {"soft1"}, Playing, false, kClick},
        {"up", {"up"}, Statistics, false, kSilence},
        {"digit", {"5"}, Statistics, false, kSilence},
    };
    for (const Case& c : cases) {
        SetUp();
        // The counters must be set before Statistics is opened, because opening takes the backups
        // that Cancel restores.
        gc().gamesWon = 4;
        gc().gamesPlayed = 9;
        gc().longestStreak = 3;
        gc().currentStreak = 2;
        openMenuAt(3);
        pressKeys({"action"});
        std::vector<int32_t> sounds;
        // Each press overwrites the sounds of the one before, so only the last key's are compared.
        for (const char* key : c.keys) sounds = press(key);
        EXPECT_EQ(gc().screenState, c.screen) << c.name;
        EXPECT_EQ(sounds, c.lastSounds) << c.name;
        const std::vector<int32_t> counters = {gc().gamesWon, gc().gamesPlayed, gc().longestStreak, gc().currentStreak};
        EXPECT_EQ(counters, c.zeroed ? std::vector<int32_t>({0, 0, 0, 0}) : std::vector<int32_t>({4, 9, 3, 2}))
            << c.name;
    }
}

TEST_F(StatisticsTest, StatisticsLookAsDrawnBefore)
{
    // These values are part of the reference picture; changing one of them makes the comparison
    // fail.
    gc().gamesWon = 12;
    gc().gamesPlayed = 345;
    gc().longestStreak = 7;
    gc().currentStreak = 0;
    Frame frame;
    drawScreenOf(Statistics, frame.surface);
    EXPECT_TRUE(matchesReference("statistics", frame.surface.pixels));
}

// --- the confirmation before a new number replaces the game in play ---

class ConfirmTest : public ScreenTest {
protected:
    // Select Game from play, the number 4242 replaced by 77, Done.
    void chooseNewNumberDuringPlay()
    {
        openMenuAt(2);
        // Each Back erases one digit on Select Game, so four are needed to empty the field before
        // 77 is typed.
        pressAll({"action", "back", "back", "back", "back", "7", "7"});
        // The typed number is in the game state before anything is confirmed, which is why leaving
        // the confirmation must put the old one back.
        ASSERT_EQ(gc().state.gameNumber, 77);
        EXPECT_EQ(press("soft1"), kClick);
        ASSERT_EQ(gc().screenState, ConfirmNewGame);
    }
};

TEST_F(ConfirmTest, OkCountsTheAbandonedGameAsLostAndDealsTheNewNumber)
{
    chooseNewNumberDuringPlay();
    EXPECT_EQ(press("soft1"), kClick);
    EXPECT_TRUE(dealtOrPlaying(gc().screenState));
    EXPECT_EQ(gc().state.gameNumber, 77);
    EXPECT_EQ(gc().gamesPlayed, 1);
    // The lost number is the abandoned game's, although the state already held 77 when OK was
    // pressed.
    EXPECT_EQ(lostNumbers(), std::vector<int32_t>({kTestGame}));
}

TEST_F(ConfirmTest, CancelReturnsToSelectGameAsItWasLeftWithTheOldNumber)
{
    // Fifteen won games are enough for the list to scroll: one press of Down moves its top to 10,
    // a position that Cancel must not disturb.
    fillWon(15);
    openMenuAt(2);
    pressAll({"action", "down", "back", "back", "back", "back", "7"});
    ASSERT_EQ(app().screen<SelectGameScreen>().wonListTop, 10);
    pressKeys({"soft1"});
    ASSERT_EQ(gc().screenState, ConfirmNewGame);
    // Cancel is silent here, while OK and Back click.
    EXPECT_EQ(press("soft2"), kSilence);
    EXPECT_EQ(gc().screenState, SelectGame);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 10);
    EXPECT_EQ(gc().gamesPlayed, 0);
}

TEST_F(ConfirmTest, BackReturnsToTheMenuAndDoneThereToTheOldGame)
{
    chooseNewNumberDuringPlay();
    EXPECT_EQ(press("back"), kClick);
    // Back passes over Select Game and goes straight to the menu, but restores the old number just
    // as Cancel does.
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    pressKeys({"soft1"});
    EXPECT_EQ(gc().screenState, Playing);
    EXPECT_EQ(gc().state.gameNumber, kTestGame);
    EXPECT_EQ(gc().gamesPlayed, 0);
    EXPECT_EQ(lostNumbers(), std::vector<int32_t>());
}

TEST_F(ConfirmTest, OtherKeysDoNothing)
{
    chooseNewNumberDuringPlay();
    for (const char* key : {"action", "up", "5", "star"}) {
        EXPECT_EQ(press(key), kSilence) << key;
        EXPECT_EQ(gc().screenState, ConfirmNewGame) << key;
        // A key without a use must also leave the typed number waiting, neither dealt nor taken
        // back.
        EXPECT_EQ(gc().state.gameNumber, 77) << key;
    }
}

TEST_F(ConfirmTest, ConfirmationLooksAsDrawnBefore)
{
    Frame frame;
    // Drawn directly, with no number chosen first, so the picture does not depend on the key path
    // that leads here.
    drawScreenOf(ConfirmNewGame, frame.surface);
    EXPECT_TRUE(matchesReference("confirm", frame.surface.pixels));
}

}  // namespace
