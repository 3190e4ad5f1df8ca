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
#include "lib/MessagePump.h"
#include "platform/os/clock.h"
#include "sound/SoundEffects.h"

using namespace testing_support;

namespace {

assist::PanelGame panelGameNow()
{
    assist::PanelGame game;
    game.played = rules::playedGameNow();
    const FreecellGame& b = board();
    game.cursor = {b.cursorRow, b.cursorColumn, b.selectionRow, b.selectionColumn};
    game.playing = controller().screenState == Playing;
    game.time = os::GetTickCount();
    return game;
}

// Runs frames as the program does with the panel: the panel first, its key taken at once, then the
// frame, which reads it. Answers how many keys it posted.
int runWithPanel(assist::SolverPanel& panel, int frames)
{
    int posted = 0;
    for (int i = 0; i < frames; ++i) {
        if (std::optional<std::string> key = panel.frame(panelGameNow())) {
            postKey(*key);
            pumpMessages();
            ++posted;
        }
        runFrame();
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
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(rules::playedGameNow().table, text);
        ASSERT_TRUE(move) << text;
        ASSERT_EQ(move->kind, rules::MoveKind::ColumnToFreeCell);
        board().cursorRow = 1;
        board().cursorColumn = move->from;
        pressKeys({"1"});
    }
}

TEST(SolverPanel, SolveWinsTheDealThroughTheGamesKeys)
{
    bootGameOnce();
    dealGame(17);
    // Column 3 selected and the cursor on a home cell.
    board().selectionRow = 1;
    board().selectionColumn = 2;
    board().cursorRow = 0;
    board().cursorColumn = 5;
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

TEST(SolverPanel, SolvePlaysAboutThreeMovesASecond)
{
    bootGameOnce();
    dealGame(17);
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    runWithPanel(panel, 1);
    panel.pressSolve();
    const uint32_t start = os::GetTickCount();
    size_t made = 0;
    int movesMade = 0;  // frames after which the history grew: a move of the line with what followed it
    while (panel.view().solving && os::GetTickCount() - start < 120000) {
        runWithPanel(panel, 1);
        const size_t now = rules::playedGameNow().moves.size();
        movesMade += now > made ? 1 : 0;
        made = now;
    }
    ASSERT_EQ(controller().screenState, GameWon);
    const double seconds = (os::GetTickCount() - start) / 1000.0;
    EXPECT_GT(movesMade, 20);
    EXPECT_GE(movesMade / seconds, 2.5);
    EXPECT_LE(movesMade / seconds, 1000.0 / assist::SOLVE_MOVE_PERIOD_MS + 0.05);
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
    ASSERT_EQ(controller().historyPosition, 2);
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
    EXPECT_EQ(controller().historyPosition, 1);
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
    EXPECT_NE(controller().gameNumber, 735415);
    EXPECT_EQ(controller().screenState, Playing);
    EXPECT_EQ(panel.view().verdict, "Winnable");
}

}  // namespace
