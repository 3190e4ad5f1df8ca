// SPDX-License-Identifier: GPL-3.0-or-later
// The rules on the table value: the moves' legality and effects, the route of a run, undo and
// automatic play, and the game's keys making the moves the rules allow.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "BoardBuilder.h"
#include "cards/CardName.h"
#include "rules/Deal.h"
#include "rules/TableRules.h"

using namespace testing_support;
using rules::MoveKind;
using rules::PlayerMove;
using rules::Table;

namespace {

// A move asked for at random, the way a player may ask for any: most of them are refused.
struct Request {
    MoveKind kind;
    int32_t from;
    int32_t to;
};

Request randomRequest(std::mt19937& random)
{
    static constexpr MoveKind kKinds[] = {MoveKind::ColumnToFreeCell, MoveKind::ColumnToColumn,
                                          MoveKind::FreeCellToColumn, MoveKind::FreeCellToHomeCell,
                                          MoveKind::ColumnToHomeCell};
    MoveKind kind = kKinds[random() % 5];
    bool fromColumn = kind == MoveKind::ColumnToFreeCell || kind == MoveKind::ColumnToColumn ||
                      kind == MoveKind::ColumnToHomeCell;
    bool toColumn = kind == MoveKind::ColumnToColumn || kind == MoveKind::FreeCellToColumn;
    return Request{kind, static_cast<int32_t>(random() % (fromColumn ? 8 : 4)),
                   static_cast<int32_t>(random() % (toColumn ? 8 : 4))};
}

}  // namespace

TEST(TableRules, ARunOnlyThroughFreeCellsTakesTwiceItsLengthLessOneSteps)
{
    Table table;
    // Column 0: a black 9 to take the run; column 1: red 8, black 7, red 6, black 5 at its end.
    table.columns[0].push(rules::cardCode(8, 0));
    for (int32_t rank = 7; rank >= 4; --rank) table.columns[1].push(rules::cardCode(rank, rank % 2 == 0 ? 2 : 1));
    for (int32_t c = 2; c < 8; ++c) table.columns[c].push(rules::cardCode(12, c % 4));
    std::optional<PlayerMove> move = rules::allowedMove(table, MoveKind::ColumnToColumn, 1, 0);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->count, 4);
    std::vector<rules::CardStep> route = rules::moveRoute(table, *move);
    EXPECT_EQ(route.size(), 7u);

    // Carrying the steps one by one ends where the whole move does.
    Table stepped = table;
    for (const rules::CardStep& step : route) {
        rules::CardCode card = rules::cardAt(stepped, step.from);
        ASSERT_NE(card, rules::NO_CARD);
        if (step.from.kind == rules::PlaceKind::Column) stepped.columns[step.from.index].pop();
        else stepped.freeCells[step.from.index] = rules::NO_CARD;
        if (step.to.kind == rules::PlaceKind::Column) stepped.columns[step.to.index].push(card);
        else stepped.freeCells[step.to.index] = card;
    }
    Table whole = table;
    rules::applyMove(whole, *move);
    EXPECT_EQ(stepped, whole);
    rules::undoMove(whole, *move);
    EXPECT_EQ(whole, table);
}

TEST(TableRules, RoomRefusalOntoCardsAndCutOntoAnEmptyColumn)
{
    Table table;
    // Two free cells taken, one column empty besides the destination: room for 6.
    table.freeCells[0] = rules::cardCode(12, 0);
    table.freeCells[1] = rules::cardCode(12, 1);
    table.columns[0].push(rules::cardCode(12, 2));  // black king takes a red queen
    for (int32_t rank = 11; rank >= 5; --rank) table.columns[1].push(rules::cardCode(rank, rank % 2 == 1 ? 1 : 0));
    for (int32_t c = 3; c < 8; ++c) table.columns[c].push(rules::cardCode(c - 3, 3));
    rules::MoveCheck onto = rules::checkMove(table, MoveKind::ColumnToColumn, 1, 0);
    EXPECT_EQ(onto.verdict, rules::Verdict::NeedsRoom);
    EXPECT_EQ(onto.capacity, 6);
    EXPECT_EQ(onto.count, 7);
    // Onto the empty column 2 the run is cut to the room, the free cells alone: 3 x 1.
    rules::MoveCheck empty = rules::checkMove(table, MoveKind::ColumnToColumn, 1, 2);
    EXPECT_EQ(empty.verdict, rules::Verdict::Allowed);
    EXPECT_EQ(empty.count, 3);
}

TEST(TableRules, AutoplayWaitsForBothPilesOfTheOtherColour)
{
    Table table;
    table.homeCells = {rules::cardCode(3, 1), rules::cardCode(3, 0), rules::cardCode(2, 2), rules::NO_CARD};
    table.columns[0].push(rules::cardCode(4, 1));  // the red five: the black fours are not both home
    EXPECT_FALSE(rules::nextAutoplayMove(table).has_value());
    table.homeCells[2] = rules::cardCode(3, 2);
    std::optional<PlayerMove> move = rules::nextAutoplayMove(table);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(*move, (PlayerMove{MoveKind::ColumnToHomeCell, 0, 0, 1}));
}

namespace {

// The cursor's place for a move's source or destination: row 0 holds the free cells and then the home
// cells, row 1 the columns.
struct CursorPlace {
    int32_t row;
    int32_t column;
};

CursorPlace sourceOf(const Request& r)
{
    bool fromColumn = r.kind == MoveKind::ColumnToFreeCell || r.kind == MoveKind::ColumnToColumn ||
                      r.kind == MoveKind::ColumnToHomeCell;
    return fromColumn ? CursorPlace{1, r.from} : CursorPlace{0, r.from};
}

CursorPlace destinationOf(const Request& r)
{
    switch (r.kind) {
        case MoveKind::ColumnToFreeCell: return {0, r.to};
        case MoveKind::ColumnToColumn:
        case MoveKind::FreeCellToColumn: return {1, r.to};
        case MoveKind::FreeCellToHomeCell:
        case MoveKind::ColumnToHomeCell: return {0, 4 + r.to};
    }
    return {1, 0};
}

// Walks the cursor there with the joystick keys, the short way round.
void cursorTo(CursorPlace place)
{
    if (state().cursor.row != place.row) pressKeys({place.row == 0 ? "up" : "down"});
    while (state().cursor.column != place.column) {
        int32_t right = (place.column - state().cursor.column + 8) % 8;
        pressKeys({right <= 4 ? "right" : "left"});
    }
}

// The move asked for with the keys a player presses: any selection put down, the source selected, the
// action key at the destination.
void askWithKeys(const Request& r)
{
    if (state().selection.row != -1) {
        cursorTo(CursorPlace{state().selection.row, state().selection.column});
        pressKeys({"action"});
    }
    cursorTo(sourceOf(r));
    pressKeys({"action"});
    cursorTo(destinationOf(r));
    pressKeys({"action"});
}

}  // namespace

TEST(TableRules, TheGamesKeysAgreeWithTheRulesOnRandomPlay)
{
    useGameplayDevice();
    std::mt19937 random(7031);
    int32_t moves = 0;
    int32_t undos = 0;
    int32_t redos = 0;
    for (bool autoplay : {false, true}) {
        for (int32_t game = 0; game < 3; ++game) {
            dealGame(2000 + game, 0, autoplay);
            controller().soundsOn = false;
            Table table = state().table;
            std::vector<PlayerMove> done;    // every recorded move, automatic ones included
            std::vector<PlayerMove> undone;  // what the redo key brings back, the last undone first
            for (int32_t request = 0; request < 150 && controller().screenState == Playing; ++request) {
                const int32_t pick = static_cast<int32_t>(random() % 10);
                if (pick == 0 && !done.empty()) {
                    pressKeys({"7"});
                    rules::undoMove(table, done.back());
                    undone.push_back(done.back());
                    done.pop_back();
                    ++undos;
                } else if (pick == 1 && !undone.empty()) {
                    pressKeys({"9"});
                    rules::applyMove(table, undone.back());
                    done.push_back(undone.back());
                    undone.pop_back();
                    ++redos;
                } else {
                    std::vector<PlayerMove> legal = rules::legalMoves(table);
                    Request r = randomRequest(random);
                    if (!legal.empty() && pick < 7) {
                        const PlayerMove& chosen = legal[random() % legal.size()];
                        r = Request{chosen.kind, chosen.from, chosen.to};
                    }
                    // A source without a card selects nothing: the action at the destination is then no move.
                    bool sourceHasCard = rules::cardAt(table, sourceOf(r).row == 1 ? rules::columnPlace(r.from)
                                                                                   : rules::freeCellPlace(r.from)) !=
                                         rules::NO_CARD;
                    std::optional<PlayerMove> allowed = rules::allowedMove(table, r.kind, r.from, r.to);
                    askWithKeys(r);
                    if (sourceHasCard && allowed) {
                        rules::applyMove(table, *allowed);
                        done.push_back(*allowed);
                        undone.clear();
                        if (autoplay) {
                            for (const PlayerMove& home : rules::runAutoplay(table)) done.push_back(home);
                        }
                        ++moves;
                    }
                }
                ASSERT_EQ(state().table, table) << "request " << request << "\n" << boardText();
            }
        }
    }
    // The play reached moves, undos and redos alike.
    EXPECT_GT(moves, 200);
    EXPECT_GT(undos, 20);
    EXPECT_GT(redos, 10);
}
