// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's behaviour on the game in this process: Solve wins a deal through the game's own
// keys from wherever the cursor and selection are, Rewind undoes back to the last winnable
// position, Hint names the line's next move, "Winnable deals only" deals a lost deal again, and the
// player's own input stops what runs.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "assist/Notation.h"
#include "assist/SolverPanel.h"
#include "game/PlayedGame.h"
#include "sound/SoundEffects.h"

using namespace testing_support;

namespace {

assist::PanelGame panelGameNow()
{
    assist::PanelGame game;
    game.played = rules::playedGameOf(controller());
    const rules::GameState& b = state();
    game.cursor = {b.cursor.row, b.cursor.column, b.selection.row, b.selection.column};
    game.playing = controller().screenState == Playing;
    return game;
}

// Runs frames as the program does with the panel: the panel first, then the frame, which reads the
// key it posted. Answers how many keys it posted.
int runWithPanel(assist::SolverPanel& panel, int frames)
{
    int posted = 0;
    for (int i = 0; i < frames; ++i) {
        if (std::optional<std::string> key = panel.frame(panelGameNow())) {
            postKey(*key);
            ++posted;
        }
        runFrame(app());
    }
    return posted;
}

int refusals()
{
    int count = 0;
    for (const SoundRecord& sound : soundLog()) count += sound.kind == 3 ? 1 : 0;
    return count;
}

void playNotation(std::initializer_list<const char*> moves)
{
    for (const char* text : moves) {
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(rules::playedGameOf(controller()).table, text);
        ASSERT_TRUE(move) << text;
        ASSERT_EQ(move->kind, rules::MoveKind::ColumnToFreeCell);
        state().cursor.row = 1;
        state().cursor.column = move->from;
        pressKeys({"1"});
    }
}

TEST(SolverPanel, SolveWinsTheDealThroughTheGamesKeys)
{
    bootGameOnce();
    dealGame(17);
    // Column 3 selected and the cursor on a home cell.
    state().selection.row = 1;
    state().selection.column = 2;
    state().cursor.row = 0;
    state().cursor.column = 5;
    int refusedBefore = refusals();
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    runWithPanel(panel, 1);
    assist::PanelView view = panel.view();
    EXPECT_EQ(view.gameNumber, "Game 17");
    EXPECT_EQ(view.verdict, "Winnable");
    EXPECT_TRUE(view.solveAvailable);
    EXPECT_FALSE(view.rewindAvailable);

    panel.pressSolve();
    EXPECT_TRUE(panel.view().solving);
    runWithPanel(panel, 3000);
    EXPECT_EQ(controller().screenState, GameWon);
    EXPECT_EQ(refusals(), refusedBefore) << "a key of Solve was refused";
    EXPECT_FALSE(panel.view().solving);
    EXPECT_EQ(panel.view().verdict, "Won");
}

TEST(SolverPanel, ThePlayersOwnInputStopsSolve)
{
    bootGameOnce();
    dealGame(17);
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    runWithPanel(panel, 1);
    panel.pressSolve();
    EXPECT_GT(runWithPanel(panel, 40), 0);
    panel.playerInput();
    EXPECT_FALSE(panel.view().solving);
    EXPECT_EQ(runWithPanel(panel, 40), 0);
    EXPECT_EQ(controller().screenState, Playing);
}

TEST(SolverPanel, HintNamesTheNextMoveOfAWinningLine)
{
    bootGameOnce();
    dealGame(17);
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    runWithPanel(panel, 1);
    EXPECT_FALSE(panel.view().hint);
    panel.pressHint();
    std::optional<rules::PlayerMove> hint = panel.view().hint;
    ASSERT_TRUE(hint);
    std::optional<assist::GameVerdict> verdict = verdicts.verdict();
    ASSERT_TRUE(verdict);
    EXPECT_EQ(*hint, verdict->answer.line.front().move);
    // Once the cards move, the mark goes.
    playNotation({"5a"});
    runWithPanel(panel, 1);
    EXPECT_FALSE(panel.view().hint);
}

TEST(SolverPanel, RewindGoesBackToTheLastWinnablePosition)
{
    bootGameOnce();
    dealGame(17);
    playNotation({"5a", "5b", "1c"});
    ASSERT_EQ(controller().state.history.position, 2);
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    runWithPanel(panel, 1);
    assist::PanelView view = panel.view();
    EXPECT_EQ(view.verdict, "Not winnable since move 3");
    EXPECT_TRUE(view.rewindAvailable);
    EXPECT_FALSE(view.solveAvailable);
    EXPECT_FALSE(view.hintAvailable);

    panel.pressRewind();
    EXPECT_EQ(runWithPanel(panel, 20), 1);
    EXPECT_EQ(controller().state.history.position, 1);
    EXPECT_EQ(panel.view().verdict, "Winnable");
}

TEST(SolverPanel, WinnableDealsOnlyDealsALostDealAgain)
{
    bootGameOnce();
    dealGame(735415);  // one of the ten deals of 0 to 999999 that cannot be won
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    runWithPanel(panel, 1);
    EXPECT_EQ(panel.view().verdict, "Not winnable");
    panel.setWinnableOnly(true);
    runWithPanel(panel, 200);
    EXPECT_NE(controller().state.gameNumber, 735415);
    EXPECT_EQ(controller().screenState, Playing);
    EXPECT_EQ(panel.view().verdict, "Winnable");
}

}  // namespace
