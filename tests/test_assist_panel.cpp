// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's behaviour on the game in this process: Solve wins a deal through the game's own
// keys from wherever the cursor and selection are, Rewind undoes back to the last winnable
// position, Hint names the line's next move, "Winnable deals only" deals a lost deal again, and the
// player's own input stops what runs.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include <set>

#include "assist/LineShortening.h"
#include "assist/MoveKeys.h"
#include "assist/Notation.h"
#include "assist/PositionKey.h"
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
    game.played = rules::playedGameOf(controller());
    const rules::GameState& b = state();
    game.cursor = {b.cursor.row, b.cursor.column, b.selection.row, b.selection.column};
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
        const size_t now = rules::playedGameOf(controller()).moves.size();
        movesMade += now > made ? 1 : 0;
        made = now;
    }
    ASSERT_EQ(controller().screenState, GameWon);
    const double seconds = (os::GetTickCount() - start) / 1000.0;
    EXPECT_GT(movesMade, 20);
    // A move whose keys take longer than the period (the cursor's way across the table) starts the next later.
    EXPECT_GE(movesMade / seconds, 2.0);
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

// Makes the hinted move through the game's keys, one key a frame, from wherever the cursor is.
void playHint(const rules::PlayerMove& move)
{
    const rules::GameState& b = state();
    assist::PlayCursor cursor{b.cursor.row, b.cursor.column, b.selection.row, b.selection.column};
    for (const std::string& key : assist::keysForMove(rules::playedGameOf(controller()).table, move, cursor)) {
        postKey(key);
        runFrames(2);
    }
}

TEST(SolverPanel, FollowingHintFromTheDealWinsInAsManyHintsAsTheLineHasMoves)
{
    bootGameOnce();
    // Thirty deals from all over the range, among them 1, the first, and 17 and 617 of the other tests.
    const std::vector<int32_t> deals = {1,      2,      17,     50,     90,     164,    223,    297,    381,    440,
                                        468,    617,    718,    890,    957,    1165,   2009,   2247,   9999,   31465,
                                        65536,  100000, 159720, 275914, 300991, 432100, 570615, 700007, 888888, 999999};
    for (int32_t deal : deals) {
        SCOPED_TRACE(testing::Message() << "deal " << deal);
        dealGame(deal);
        int refusedBefore = refusals();
        assist::VerdictOnRequest verdicts;
        assist::SolverPanel panel(verdicts);
        runWithPanel(panel, 1);
        std::optional<assist::GameVerdict> atDeal = verdicts.verdict();
        ASSERT_TRUE(atDeal);
        ASSERT_EQ(atDeal->answer.outcome, assist::Outcome::Winnable);
        size_t lineMoves = assist::playerMoveCount(atDeal->answer.line);
        // Each hint is the held line's next move; the positions it leads through are never the same.
        std::set<std::pair<uint64_t, uint64_t>> positions;
        size_t hints = 0;
        while (controller().screenState == Playing && hints <= lineMoves) {
            runWithPanel(panel, 1);
            panel.pressHint();
            std::optional<rules::PlayerMove> hint = panel.view().hint;
            ASSERT_TRUE(hint) << "no hint after " << hints << " hints";
            ++hints;
            playHint(*hint);
            assist::PositionKey key = assist::positionKey(rules::playedGameOf(controller()).table);
            EXPECT_TRUE(positions.insert({key.high, key.low}).second);
        }
        EXPECT_EQ(controller().screenState, GameWon);
        EXPECT_EQ(hints, lineMoves);
        EXPECT_EQ(refusals(), refusedBefore) << "a key of a hinted move was refused";
    }
}

TEST(SolverPanel, APlayerWhoLeavesTheLineGetsANewOneAndUndoGivesBackTheOldOne)
{
    bootGameOnce();
    dealGame(17);
    assist::VerdictOnRequest verdicts;
    assist::SolverPanel panel(verdicts);
    auto heldLine = [&] {
        runWithPanel(panel, 1);
        std::optional<assist::GameVerdict> verdict = verdicts.verdict();
        EXPECT_TRUE(verdict);
        return verdict ? verdict->answer.line : assist::Line{};
    };
    assist::Line atDeal = heldLine();
    ASSERT_GE(atDeal.size(), 2u);
    // Following the line keeps it: the rest of the same line, with nothing searched anew.
    playHint(atDeal.front().move);
    assist::Line followed = heldLine();
    EXPECT_EQ(assist::playerMoveCount(followed) + 1, assist::playerMoveCount(atDeal));
    // A move of the player's own: a line from the new position, as a judge of its own finds it.
    ASSERT_NE(assist::moveNotation(followed.front().move), "1a");
    playNotation({"1a"});
    assist::Line left = heldLine();
    ASSERT_FALSE(left.empty());
    assist::GameVerdict fresh = assist::judgeGame(rules::playedGameOf(controller()));
    ASSERT_EQ(fresh.answer.line.size(), left.size());
    for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(fresh.answer.line[i].move, left[i].move);
    // Taking the move back gives back what was held there.
    pressKeys({"7"});
    assist::Line back = heldLine();
    ASSERT_EQ(back.size(), followed.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].move, followed[i].move);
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
