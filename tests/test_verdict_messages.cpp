// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a game handed to the page's solver worker and of its verdict: what is read back is
// what was written, and a text that is not such a message is refused.
#include <gtest/gtest.h>

#include <string>

#include "assist/GameVerdict.h"
#include "assist/VerdictMessages.h"
#include "assist/VerdictSource.h"
#include "rules/Deal.h"

namespace {

// Deal 617 with its first move made and the automatic play on, as the panel hands it over.
rules::PlayedGame gameOf617()
{
    rules::PlayedGame game;
    game.gameNumber = 617;
    game.table = rules::dealtTable(617);
    game.dealt = true;
    game.autoplay = true;
    const std::optional<rules::PlayerMove> move = rules::allowedMove(game.table, rules::MoveKind::ColumnToFreeCell, 0, 0);
    EXPECT_TRUE(move);
    rules::applyMove(game.table, *move);
    game.moves.push_back(*move);
    return game;
}

TEST(VerdictMessages, AGameAndItsVerdictReadBackAsWritten)
{
    const rules::PlayedGame game = gameOf617();
    rules::PlayedGame read;
    ASSERT_TRUE(assist::readPlayedGameMessage(assist::playedGameMessage(game), &read));
    EXPECT_TRUE(assist::sameGame(read, game));
    EXPECT_EQ(read.gameNumber, 617);
    EXPECT_TRUE(read.dealt);

    const assist::GameVerdict verdict = assist::judgeGame(game);
    ASSERT_EQ(verdict.answer.outcome, assist::Outcome::Winnable);
    assist::GameVerdict back;
    ASSERT_TRUE(assist::readVerdictMessage(assist::verdictMessage(verdict), &back));
    EXPECT_EQ(assist::gameVerdictJson(back), assist::gameVerdictJson(verdict));
    EXPECT_EQ(back.answer.engine, verdict.answer.engine);
    EXPECT_EQ(back.answer.iterations, verdict.answer.iterations);
    ASSERT_EQ(back.answer.line.size(), verdict.answer.line.size());
    for (size_t i = 0; i < back.answer.line.size(); ++i) {
        EXPECT_EQ(back.answer.line[i].move, verdict.answer.line[i].move);
        EXPECT_EQ(back.answer.line[i].card, verdict.answer.line[i].card);
        EXPECT_EQ(back.answer.line[i].automatic, verdict.answer.line[i].automatic);
    }
}

TEST(VerdictMessages, WhatIsNoMessageIsRefused)
{
    const std::string game = assist::playedGameMessage(gameOf617());
    rules::PlayedGame read;
    for (const std::string& text : {std::string(), std::string("617 1"), game + " 5", "1000000" + game.substr(3),
                                    game.substr(0, game.size() - 2), "x" + game}) {
        EXPECT_FALSE(assist::readPlayedGameMessage(text, &read)) << text.substr(0, 40);
    }
    assist::GameVerdict verdict;
    for (const std::string& text : {std::string(), std::string("0 1 5 -1 2 0 0 0 1 7 0"), std::string("3 0 0 -1 0"),
                                    std::string("0 0 0 -1 1 5 0 0 1 7 0"), std::string("0 0 0 -1 0 junk")}) {
        EXPECT_FALSE(assist::readVerdictMessage(text, &verdict)) << text;
    }
    EXPECT_TRUE(assist::readVerdictMessage("2 0 12 -1 0", &verdict));
    EXPECT_EQ(verdict.answer.outcome, assist::Outcome::Unknown);
}

}  // namespace
