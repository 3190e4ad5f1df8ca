// SPDX-License-Identifier: GPL-3.0-or-later
// A line printed by the solver (standard notation, the automatic play's moves included) read back as
// the game plays it with its automatic play on: the moves the player makes, each with the table it is
// made on; the moves of cards the game has already sent home are left out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/Line.h"
#include "assist/Notation.h"

namespace testing_support {

struct PlayerStep {
    rules::Table table;  // before the move
    rules::PlayerMove move;
};

// Every move is read on a table where each is made by hand (as the line names them); the game's
// table runs beside it with the automatic play. Fails the test unless both end won.
inline std::vector<PlayerStep> playersPart(const rules::Table& start, const std::vector<std::string>& line)
{
    std::vector<PlayerStep> steps;
    rules::Table byHand = start;
    rules::Table game = start;
    for (const std::string& text : line) {
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(byHand, text);
        EXPECT_TRUE(move) << text << " is no move here";
        if (!move) return {};
        rules::CardCode card = assist::cardMoved(byHand, *move);
        rules::applyMove(byHand, *move);
        if (assist::isHome(game, card)) continue;
        EXPECT_EQ(assist::parseMoveNotation(game, text), move) << text;
        steps.push_back({game, *move});
        rules::applyMove(game, *move);
        rules::runAutoplay(game);
    }
    EXPECT_TRUE(rules::isWon(byHand));
    EXPECT_TRUE(rules::isWon(game));
    return steps;
}

inline std::vector<std::string> movesOf(const nlohmann::json& list)
{
    std::vector<std::string> moves;
    for (const auto& move : list) moves.push_back(move.get<std::string>());
    return moves;
}

}  // namespace testing_support
