// SPDX-License-Identifier: GPL-3.0-or-later
// Reference frames of the table, the board in every theme, the deal, the cursor and selection, and
// the message box, compared pixel for pixel with the PNGs in tests/reference.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "HeadlessRun.h"
#include "ReferenceImage.h"
#include "game/BoardDrawing.h"
#include "screens/MessageBox.h"

namespace {

using testing_support::matchesReference;
using testing_support::app;
using testing_support::controller;
using testing_support::state;

constexpr int32_t kGameNumber = 1234;

class ReferenceFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::bootGameOnce();
        controller().view.currentTheme = 0;
        testing_support::dealGame(kGameNumber);
    }
    void TearDown() override
    {
        controller().view.currentTheme = 0;
        testing_support::dealGame(kGameNumber);
    }
};

TEST_F(ReferenceFrames, EmptyTable)
{
    Surface surface = screenSurface();
    drawTable(controller(), surface);
    EXPECT_TRUE(matchesReference("empty_table", backBuffer));
}

TEST_F(ReferenceFrames, DealtBoardInEveryTheme)
{
    for (int32_t theme = 0; theme < THEME_COUNT; ++theme) {
        controller().view.currentTheme = theme;
        Surface surface = screenSurface();
        drawBoard(controller(), surface);
        EXPECT_TRUE(matchesReference("board_theme" + std::to_string(theme), backBuffer)) << "theme " << theme;
    }
}

TEST_F(ReferenceFrames, DealInProgress)
{
    // The deal as the player sees it: the first card lands with the deal, then one a frame.
    testing_support::dealGame(kGameNumber, 4);
    controller().screenState = Dealing;
    Surface surface = screenSurface();
    drawDeal(controller(), surface, true);
    testing_support::runFrames(10);
    EXPECT_EQ(controller().screenState, Dealing);
    EXPECT_TRUE(matchesReference("deal_in_progress", backBuffer));
    controller().screenState = Playing;
}

TEST_F(ReferenceFrames, SelectedCardAndCursorRing)
{
    state().selection.row = 1;
    state().selection.column = 2;
    state().cursor.row = 1;
    state().cursor.column = 5;
    Surface surface = screenSurface();
    drawBoard(controller(), surface);
    EXPECT_TRUE(matchesReference("selection_and_cursor", backBuffer));
}

TEST_F(ReferenceFrames, CursorFrameOnAFreeCell)
{
    state().cursor.row = 0;
    state().cursor.column = 2;
    Surface surface = screenSurface();
    drawBoard(controller(), surface);
    EXPECT_TRUE(matchesReference("cursor_free_cell", backBuffer));
}

TEST_F(ReferenceFrames, MessageBoxOverTheBoard)
{
    Surface surface = screenSurface();
    drawBoard(controller(), surface);
    testing_support::postKey("action");
    showMessageBox(phoneInput(), surface, "There is only enough room to move 4 cards, and you need to move 6.", "ERROR", 0, false,
                   3000);
    EXPECT_TRUE(matchesReference("message_box", backBuffer));
}

// The shot shows the display, which the box fills at once, without waiting for the display timer.
TEST(ReferenceShots, FarewellNoticeIsOnTheDisplay)
{
    testing_support::HeadlessRun run;
    auto result = run.run("wait 9000\npress hash\nwait 100\nshot farewell.png\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(testing_support::pngMatchesReference("farewell_notice", run.path("farewell.png")));
}

}  // namespace
