// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen by the pointer alone: the banner opens the menu, a menu row enters its item, an option
// row is chosen and its value changed by its halves, the soft keys' boxes press them, a listed game is
// chosen and confirmed, the reset lines, the scroll bars and the wheel; a message box closes on a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PointerSupport.h"
#include "ScreenTestSupport.h"
#include "screens/MessageBox.h"

using namespace testing_support;

namespace {

class PointerScreens : public ScreenTest {
protected:
    // Taps at the point and answers the kinds of the sounds it started (earlier sounds let end).
    static std::vector<int32_t> tapSounds(Spot at)
    {
        os::Sleep(kLongestKeySound);
        const size_t mark = soundLog().size();
        tap(at);
        std::vector<int32_t> kinds;
        for (size_t i = mark; i < soundLog().size(); ++i) kinds.push_back(soundLog()[i].kind);
        return kinds;
    }
    // The middle of a menu row, and of an options label or value row.
    static Spot menuRow(int32_t item) { return Spot{60, 21 + 16 * item + 8}; }
    static Spot optionLabel(int32_t entry) { return Spot{60, optionTop(entry) + 8}; }
    static Spot optionValue(int32_t entry, bool right) { return Spot{right ? 150 : 20, optionTop(entry) + 24}; }
    static int32_t optionTop(int32_t entry) { return entry < 3 ? 21 + 32 * entry : 167; }

    static void openByTaps(int32_t menuItem)
    {
        tap(bannerPoint());
        ASSERT_EQ(gc().screenState, Menu);
        tap(menuRow(menuItem));
    }
};

TEST_F(PointerScreens, EachMenuRowEntersItsItemAndTheSoftKeysReturnToPlay)
{
    struct Case {
        int32_t item;
        ScreenState opens;
    };
    const Case cases[] = {{2, SelectGame}, {3, Statistics}, {4, Options}, {5, Rules}, {6, Help}, {7, About}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        gc().screenState = Playing;
        tap(bannerPoint());
        ASSERT_EQ(gc().screenState, Menu);
        EXPECT_EQ(tapSounds(menuRow(c.item)), kClick);
        EXPECT_EQ(gc().screenState, c.opens);
        EXPECT_EQ(app().screen<MenuScreen>().cursor, c.item);
    }
    for (Spot softKey : {softKey1Point(), softKey2Point()}) {
        gc().screenState = Playing;
        tap(bannerPoint());
        tap(softKey);
        EXPECT_EQ(gc().screenState, Playing);
    }
    // Below the last row and on the hint nothing happens.
    gc().screenState = Playing;
    tap(bannerPoint());
    EXPECT_EQ(tapSounds(Spot{60, 160}), kSilence);
    EXPECT_EQ(tapSounds(Spot{88, 190}), kSilence);
    EXPECT_EQ(gc().screenState, Menu);
}

TEST_F(PointerScreens, NewGameAndRestartByTheirRows)
{
    const int32_t number = gc().state.gameNumber;
    openByTaps(1);
    EXPECT_EQ(gc().screenState, Dealing);
    EXPECT_EQ(gc().state.gameNumber, number) << "Restart deals the same game";
    EXPECT_EQ(gc().gamesPlayed, 1);
    openByTaps(0);
    EXPECT_EQ(gc().screenState, Dealing);
    EXPECT_NE(gc().state.gameNumber, number);
    EXPECT_EQ(gc().gamesPlayed, 2);
}

TEST_F(PointerScreens, OptionRowsAreChosenAndTheirValuesChangedByTheirHalves)
{
    gc().soundsOn = true;
    gc().animationSpeed = 4;
    gc().state.autoplay = true;
    gc().view.currentTheme = 5;
    openByTaps(4);
    ASSERT_EQ(gc().screenState, Options);

    EXPECT_EQ(tapSounds(optionLabel(2)), kClick) << "choosing a row clicks as Down would";
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 2);
    EXPECT_EQ(tapSounds(optionLabel(2)), kSilence) << "the chosen row again changes nothing";

    tap(optionValue(1, true));
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 1);
    EXPECT_EQ(gc().animationSpeed, 5);
    tap(optionValue(1, false));
    tap(optionValue(1, false));
    EXPECT_EQ(gc().animationSpeed, 3);

    tap(optionValue(2, false));
    EXPECT_EQ(gc().view.currentTheme, 4);
    tap(Spot{150, 140});  // the theme's preview is its value too
    EXPECT_EQ(gc().view.currentTheme, 5);

    tap(optionValue(3, true));
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 3);
    EXPECT_FALSE(gc().state.autoplay);
    EXPECT_EQ(tapSounds(optionValue(0, false)), kSilence) << "sounds switched off, silently";
    EXPECT_FALSE(gc().soundsOn);

    tap(softKey2Point());  // Cancel puts them all back
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_TRUE(gc().soundsOn);
    EXPECT_EQ(gc().animationSpeed, 4);
    EXPECT_TRUE(gc().state.autoplay);
    tap(menuRow(4));
    tap(optionValue(1, true));
    tap(softKey1Point());  // Done keeps them
    EXPECT_EQ(gc().screenState, Playing);
    EXPECT_EQ(gc().animationSpeed, 5);
}

TEST_F(PointerScreens, StatisticsResetByTheirHintLineAndCancelOrDone)
{
    gc().gamesWon = 3;
    gc().gamesPlayed = 7;
    openByTaps(3);
    ASSERT_EQ(gc().screenState, Statistics);
    EXPECT_EQ(tapSounds(Spot{88, 100}), kSilence) << "the panels take no taps";
    EXPECT_EQ(tapSounds(Spot{88, 188}), kClick);
    EXPECT_EQ(gc().gamesPlayed, 0);
    tap(softKey2Point());
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(gc().gamesPlayed, 7);
    tap(menuRow(3));
    tap(Spot{88, 188});
    tap(softKey1Point());
    EXPECT_EQ(gc().screenState, Playing);
    EXPECT_EQ(gc().gamesWon, 0);
}

TEST_F(PointerScreens, AListedGameIsChosenAndConfirmedByTaps)
{
    fillWon(3, 100, 37);  // 100 137 174
    fillLost({900, 901});
    const int32_t abandoned = gc().state.gameNumber;
    openByTaps(2);
    ASSERT_EQ(gc().screenState, SelectGame);
    EXPECT_EQ(tapSounds(Spot{40, 74 + 10 * 2 + 4}), kClick);  // the third won game
    EXPECT_EQ(gc().state.gameNumber, 174);
    tap(Spot{130, 74 + 10 * 1 + 4});  // the second lost game
    EXPECT_EQ(gc().state.gameNumber, 901);
    EXPECT_EQ(tapSounds(Spot{40, 74 + 10 * 5 + 4}), kSilence) << "a row with no game";

    tap(softKey1Point());
    ASSERT_EQ(gc().screenState, ConfirmNewGame);
    tap(softKey2Point());  // Cancel: back to the list with the old number
    EXPECT_EQ(gc().screenState, SelectGame);
    EXPECT_EQ(gc().state.gameNumber, abandoned);
    tap(Spot{40, 74 + 4});
    tap(softKey1Point());
    tap(softKey1Point());  // OK
    EXPECT_EQ(gc().screenState, Dealing);
    EXPECT_EQ(gc().state.gameNumber, 100);
    EXPECT_EQ(lostNumbers().back(), abandoned) << "the abandoned game counts as lost";
}

TEST_F(PointerScreens, LongListsTurnTheirPagesByScrollBarAndWheel)
{
    fillWon(25, 100, 1);
    fillLost({900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911});
    openByTaps(2);
    ASSERT_EQ(gc().screenState, SelectGame);
    ASSERT_EQ(app().screen<SelectGameScreen>().wonListFocused, 1);
    tap(Spot{81, 170});  // under the won list's thumb
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 10);
    tap(Spot{81, 73});  // over it
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 0);

    turnWheel(Spot{130, 120}, -1);  // the wheel over the lost list gives it the focus and turns it
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListFocused, 0);
    EXPECT_EQ(app().screen<SelectGameScreen>().lostListTop, 10);
    turnWheel(Spot{88, 30}, -1);  // elsewhere it turns the focused list, refused past the end
    EXPECT_EQ(app().screen<SelectGameScreen>().lostListTop, 10);
    turnWheel(Spot{40, 120}, -2);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 20);
    turnWheel(Spot{40, 120}, 2);
    EXPECT_EQ(app().screen<SelectGameScreen>().wonListTop, 0);

    tap(Spot{40, 74 + 4});  // entries of a turned page are chosen as shown
    EXPECT_EQ(gc().state.gameNumber, 100);
    tap(Spot{88, 188});  // the reset line marks the reset; the lists then show no entries to choose
    EXPECT_EQ(app().screen<SelectGameScreen>().clearListsPending, 1);
    EXPECT_EQ(tapSounds(Spot{40, 74 + 10 + 4}), kSilence);
}

TEST_F(PointerScreens, RulesAndHelpTurnTheirPagesByWheelScrollBarAndNextPage)
{
    openByTaps(5);
    ASSERT_EQ(gc().screenState, Rules);
    runFrames(1);
    turnWheel(Spot{88, 100}, -1);
    EXPECT_EQ(app().screen<RulesPages>().page, 1);
    tap(softKey2Point());  // Next Page
    EXPECT_EQ(app().screen<RulesPages>().page, 2);
    tap(Spot{172, 30});  // the scroll bar over the thumb
    EXPECT_EQ(app().screen<RulesPages>().page, 1);
    tap(Spot{172, 195});  // under it
    EXPECT_EQ(app().screen<RulesPages>().page, 2);
    turnWheel(Spot{88, 100}, 3);
    runFrames(1);
    EXPECT_EQ(app().screen<RulesPages>().page, 0) << "held at the first page";
    tap(softKey1Point());
    EXPECT_EQ(gc().screenState, Playing);

    openByTaps(6);
    ASSERT_EQ(gc().screenState, Help);
    turnWheel(Spot{88, 100}, -1);
    EXPECT_EQ(app().screen<HelpPages>().page, 1);
    tap(softKey1Point());
    EXPECT_EQ(gc().screenState, Playing);
}

TEST_F(PointerScreens, AboutsDoneBoxReturnsToPlayAndItsEmptyBoxToTheMenu)
{
    openByTaps(7);
    ASSERT_EQ(gc().screenState, About);
    EXPECT_EQ(tapSounds(Spot{88, 80}), kSilence);
    tap(softKey2Point());
    EXPECT_EQ(gc().screenState, Menu);
    tap(menuRow(7));
    tap(softKey1Point());
    EXPECT_EQ(gc().screenState, Playing);
}

TEST_F(PointerScreens, TheSecondClickOfADoubleClickStaysOnTheScreenTheFirstLeft)
{
    tap(bannerPoint());
    doubleTap(menuRow(4));  // opens Options; the second click must not change an option there
    EXPECT_EQ(gc().screenState, Options);
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 0);
    gc().screenState = Playing;
}

TEST_F(PointerScreens, AMessageBoxClosesOnAPressAndDropsThePointerBeforeIt)
{
    Surface surface = screenSurface();
    pointerDown(Spot{20, 20});
    pointerUp(Spot{20, 20});
    os::DWORD start = os::GetTickCount();
    showMessageBox(phoneInput(), surface, "You Won!", "Game Over", 0, false, 3000);
    EXPECT_EQ(os::GetTickCount() - start, 0u) << "a press closes it";

    pointerDown(columnPoint(2));
    pumpMessages();  // taken before the box shows
    start = os::GetTickCount();
    showMessageBox(phoneInput(), surface, "You Won!", "Game Over", 0, false, 500);
    EXPECT_GT(os::GetTickCount() - start, 500u);
    pointerUp(columnPoint(2));
    runFrames(2);
    EXPECT_EQ(state().selection.row, -1) << "neither the dropped press nor its release touch the board";
}

}  // namespace
