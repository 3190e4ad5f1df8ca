// SPDX-License-Identifier: GPL-3.0-or-later
// The searches' packed tables against the rules core, along random games: every move the rules allow
// carries the same cards on both, the automatic play sends the same cards home, and the key stands for
// the position whatever order its free cells and columns lie in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "assist/PackedTable.h"
#include "assist/PositionKey.h"
#include "rules/Deal.h"

namespace {

// The rules core's table packed, with the home piles by suit.
assist::PackedTable packed(const rules::Table& table) { return assist::packTable(table); }

TEST(PackedTable, MovesAndTheAutomaticPlayAreTheRulesCores)
{
    std::mt19937 random(23);
    int checked = 0;
    for (int32_t deal : {1, 17, 617, 31465, 999999}) {
        for (bool autoplay : {true, false}) {
            rules::Table table = rules::dealtTable(deal);
            for (int step = 0; step < 150 && !rules::isWon(table); ++step) {
                std::vector<rules::PlayerMove> moves = rules::legalMoves(table);
                if (moves.empty()) break;
                assist::PackedTable before = packed(table);
                assist::PackedLayout layout(before);
                for (const rules::PlayerMove& move : moves) {
                    if (move.kind == rules::MoveKind::ColumnToColumn) {
                        EXPECT_EQ(assist::runCount(before, layout, move.from, move.to), move.count) << deal << " " << step;
                    }
                    rules::Table after = table;
                    rules::applyMove(after, move);
                    assist::PackedTable made = before;
                    assist::applyPacked(made, move);
                    EXPECT_EQ(made, packed(after)) << deal << " " << step;
                    if (autoplay) {
                        rules::runAutoplay(after);
                        assist::autoplayPacked(made);
                        EXPECT_EQ(made, packed(after)) << deal << " " << step;
                    }
                    ++checked;
                }
                rules::applyMove(table, moves[random() % moves.size()]);
                if (autoplay) rules::runAutoplay(table);
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(PackedTable, RunsTheRulesRefuseCountNone)
{
    // Column 1 ends in a run 9S 8H 7C; onto a red 9 nothing of it goes (the eight is red too), onto a
    // black 9 the eight and the seven, onto a red 8 the seven alone.
    rules::Table table;
    auto put = [&](int32_t column, std::initializer_list<rules::CardCode> cards) {
        for (rules::CardCode card : cards) table.columns[column].push(card);
    };
    put(0, {rules::cardCode(8, 0), rules::cardCode(7, 1), rules::cardCode(6, 2)});
    put(1, {rules::cardCode(8, 1)});
    put(2, {rules::cardCode(8, 2)});
    put(3, {rules::cardCode(7, 3)});
    assist::PackedTable packedTable = packed(table);
    assist::PackedLayout layout(packedTable);
    EXPECT_EQ(assist::runCount(packedTable, layout, 0, 1), 0);
    EXPECT_EQ(assist::runCount(packedTable, layout, 0, 2), 2);
    EXPECT_EQ(assist::runCount(packedTable, layout, 0, 3), 1);
    for (int32_t to : {1, 2, 3}) {
        rules::MoveCheck check = rules::checkMove(table, rules::MoveKind::ColumnToColumn, 0, to);
        EXPECT_EQ(check.verdict == rules::Verdict::Allowed ? check.count : 0, assist::runCount(packedTable, layout, 0, to));
    }
}

TEST(PositionKey, FreeCellsAndColumnsInAnyOrderAreOnePosition)
{
    rules::Table table = rules::dealtTable(617);
    rules::applyMove(table, rules::PlayerMove{rules::MoveKind::ColumnToFreeCell, 2, 0, 1});
    rules::applyMove(table, rules::PlayerMove{rules::MoveKind::ColumnToFreeCell, 5, 3, 1});
    rules::Table other = table;
    std::swap(other.freeCells[0], other.freeCells[1]);
    std::swap(other.columns[1], other.columns[6]);
    EXPECT_TRUE(assist::positionKey(other) == assist::positionKey(table));
    // A card in another column is another position.
    rules::Table moved = table;
    rules::applyMove(moved, rules::PlayerMove{rules::MoveKind::FreeCellToColumn, 0, 4, 1});
    EXPECT_FALSE(assist::positionKey(moved) == assist::positionKey(table));
}

}  // namespace
