// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of random keys through play, undo, redo, restarts and new games, checking the board's
// invariants after every key: each card in one place, home piles in suit from the ace, and the
// history able to take the game back to its deal. Now and then the keys of a legal move are sent
// instead, and the board must then match the tests' own model of the move; now and then a whole game
// is solved and won from the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "BoardBuilder.h"
#include "Solver.h"
#include "game/KeyCode.h"
#include "game/DealListing.h"

using namespace testing_support;

namespace {

constexpr int kKeyCount = 100000;

// The keys of play and how often each comes; the keys that end or background the program, and the
// menu (whose screens change the options), are left out.
struct WeightedKey {
    int32_t key;
    int weight;
};
constexpr WeightedKey kKeys[] = {
    {KEY_LEFT, 90}, {KEY_RIGHT, 90}, {KEY_UP, 50}, {KEY_DOWN, 50}, {KEY_ACTION, 200}, {KEY_1, 40}, {KEY_3, 60},
    {KEY_7, 25},    {KEY_9, 15},     {KEY_0, 5},   {KEY_2, 10},   {KEY_4, 10},   {KEY_5, 10},      {KEY_6, 10},
    {KEY_8, 10},    {KEY_STAR, 1},   {KEY_SOFT1, 1},
};

int32_t keyCode(const std::string& name)
{
    static const std::map<std::string, int32_t> kNamed = {
        {"left", KEY_LEFT}, {"right", KEY_RIGHT}, {"up", KEY_UP}, {"down", KEY_DOWN}, {"action", KEY_ACTION},
        {"1", KEY_1},       {"3", KEY_3},
    };
    return kNamed.at(name);
}

solver::CardCode code(rules::CardCode card)
{
    return static_cast<solver::CardCode>(rules::rankOf(card) * 4 + rules::suitOf(card));
}

// A home cell's cards from the ace up to its top card.
std::vector<rules::CardCode> homePile(rules::CardCode top)
{
    std::vector<rules::CardCode> pile;
    for (int32_t rank = 0; rank < rules::pileSize(top); ++rank) pile.push_back(rules::cardCode(rank, rules::suitOf(top)));
    return pile;
}

// The board as the solver sees it.
solver::Position model()
{
    const rules::Table& table = state().table;
    solver::Position p;
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        for (int32_t i = 0; i < table.columns[c].size; ++i) p.columns[c].push_back(code(table.columns[c].cards[i]));
    }
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        p.freeCells[f] = table.freeCells[f] == rules::NO_CARD ? solver::NO_CARD : code(table.freeCells[f]);
    }
    for (int32_t h = 0; h < rules::kHomeCells; ++h) {
        for (rules::CardCode card : homePile(table.homeCells[h])) p.homes[h].push_back(code(card));
    }
    return p;
}

bool samePosition(const solver::Position& a, const solver::Position& b)
{
    return a.columns == b.columns && a.freeCells == b.freeCells && a.homes == b.homes;
}

// Where each of the 52 cards lies, by card: a place number (free cell, home cell or column, and the
// position in it), or kNowhere. Fixed size, so the checks after every key cost no allocation.
constexpr uint16_t kNowhere = 0xFFFF;
using Layout = std::array<uint16_t, 52>;

uint16_t place(int kind, int32_t index, int32_t position)
{
    return static_cast<uint16_t>((kind * 8 + index) * 64 + position);
}

// The layout of the board; counts the cards found twice, and the card slots that hold no card.
Layout layoutOf(int* doubled, int* nulls)
{
    const rules::Table& table = state().table;
    Layout layout;
    layout.fill(kNowhere);
    auto note = [&](rules::CardCode card, uint16_t where) {
        if (!rules::isValidCard(card)) {
            ++*nulls;
            return;
        }
        uint16_t& slot = layout[static_cast<size_t>(code(card))];
        if (slot != kNowhere) ++*doubled;
        slot = where;
    };
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        for (int32_t i = 0; i < table.columns[c].size; ++i) note(table.columns[c].cards[i], place(0, c, i));
    }
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        if (table.freeCells[f] != rules::NO_CARD) note(table.freeCells[f], place(1, f, 0));
    }
    for (int32_t h = 0; h < rules::kHomeCells; ++h) {
        const std::vector<rules::CardCode> pile = homePile(table.homeCells[h]);
        for (size_t i = 0; i < pile.size(); ++i) note(pile[i], place(2, h, static_cast<int32_t>(i)));
    }
    return layout;
}

Layout layoutOf()
{
    int ignored = 0;
    return layoutOf(&ignored, &ignored);
}

// The layout of a dealt position: every card in its column.
Layout dealLayout(const solver::Position& deal)
{
    Layout layout;
    layout.fill(kNowhere);
    for (int32_t c = 0; c < rules::kColumns; ++c) {
        for (size_t i = 0; i < deal.columns[c].size(); ++i) {
            layout[static_cast<size_t>(deal.columns[c][i])] = place(0, c, static_cast<int32_t>(i));
        }
    }
    return layout;
}

// Every card once: no card twice, no empty slot, none missing.
void expectEachCardOnce()
{
    int doubled = 0, nulls = 0;
    Layout layout = layoutOf(&doubled, &nulls);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(nulls, 0);
    EXPECT_EQ(std::count(layout.begin(), layout.end(), kNowhere), 0);
}

void expectHomePilesInSuitFromTheAce()
{
    for (int32_t h = 0; h < rules::kHomeCells; ++h) {
        const rules::CardCode top = state().table.homeCells[h];
        EXPECT_TRUE(top == rules::NO_CARD || rules::isValidCard(top)) << "home " << h;
        const std::vector<rules::CardCode> pile = homePile(top);
        for (size_t i = 0; i < pile.size(); ++i) {
            EXPECT_EQ(rules::rankOf(pile[i]), static_cast<int32_t>(i)) << "home " << h;
            EXPECT_EQ(rules::suitOf(pile[i]), rules::suitOf(pile[0])) << "home " << h;
        }
    }
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override
    {
        useGameplayDevice();
        dealGame(2024, 0, true);
        // The sounds have their own tests; each refusal would read the default sound's file anew.
        controller().soundsOn = false;
    }

    void TearDown() override { controller().soundsOn = true; }

    // One key through the dispatcher, then every check.
    void press(int32_t key)
    {
        ++keysSent;
        dispatchKey(app(), key);
        // Now and then a frame, which draws the board and moves the deal on.
        if (keysSent % 97 == 0) runFrames(1);
        longestHistory = std::max(longestHistory, static_cast<int32_t>(controller().state.history.moves.size()));
        expectEachCardOnce();
        expectHomePilesInSuitFromTheAce();
        // Keys that change neither the board nor the history (most cursor keys) would give the
        // same answer again.
        Checked now{layoutOf(), controller().state.history.position, static_cast<int32_t>(controller().state.history.moves.size()), controller().state.gameNumber};
        if (!(now == lastChecked)) expectHistoryLeadsBackToTheDeal();
        lastChecked = now;
    }

    struct Checked {
        Layout layout{};
        int32_t position = -2, size = -1, gameNumber = -1;
        bool operator==(const Checked& o) const
        {
            return layout == o.layout && position == o.position && size == o.size && gameNumber == o.gameNumber;
        }
    };
    Checked lastChecked;

    // Undoes every move, compares the board with the deal of the game number, and redoes them all.
    void expectHistoryLeadsBackToTheDeal()
    {
        GameController& gc = controller();
        rules::GameState& game = gc.state;
        Layout now = layoutOf();
        const rules::Cursor cursor = game.cursor;
        const rules::Selection selection = game.selection;
        const int32_t position = gc.state.history.position;
        while (gc.state.history.position >= 0) gc.undoMove();
        auto known = deals.find(gc.state.gameNumber);
        if (known == deals.end()) {
            known = deals.emplace(gc.state.gameNumber, dealLayout(solver::parseDeal(dealListing(gc.state.gameNumber)))).first;
        }
        EXPECT_TRUE(layoutOf() == known->second) << "undoing everything gives back the deal";
        while (gc.state.history.position < position) gc.redoMove();
        EXPECT_TRUE(layoutOf() == now) << "redoing everything gives back the game";
        game.cursor = cursor;
        game.selection = selection;
    }

    bool readyForAPlannedMove() const
    {
        return controller().screenState == Playing && state().selection.row == -1;
    }

    // The keys of one legal move picked at random; the board must then be the model's.
    void playARandomLegalMove()
    {
        solver::Position expected = model();
        std::vector<solver::Step> legal;
        for (const solver::Step& step : solver::candidateSteps(expected)) {
            if (solver::Position(expected).apply(step, false)) legal.push_back(step);
        }
        if (legal.empty()) return;
        solver::Step step = legal[random() % legal.size()];
        expected.apply(step, controller().state.autoplay);
        for (const std::string& key : solver::keysFor({step}, state().cursor.row, state().cursor.column)) {
            press(keyCode(key));
        }
        ++plannedMoves;
        EXPECT_TRUE(samePosition(model(), expected)) << "the move of kind " << static_cast<int>(step.kind) << " from "
                                                     << step.from << " to " << step.to << " differs from the model";
    }

    // Solves the game from where it stands and wins it from the keys.
    void winThisGame()
    {
        bool autoplay = controller().state.autoplay;
        std::vector<solver::Step> steps = solver::solve(model(), autoplay, 8000);
        if (steps.empty()) return;
        for (const std::string& key : solver::keysFor(steps, state().cursor.row, state().cursor.column)) {
            press(keyCode(key));
        }
        ++wins;
        EXPECT_EQ(controller().screenState, GameWon);
    }

    std::mt19937 random{20240611};
    std::map<int32_t, Layout> deals;
    int keysSent = 0;
    int games = 1;
    int wins = 0;
    int plannedMoves = 0;
    int longestHistory = 0;
};

TEST_F(Soak, RandomKeysKeepTheBoardWhole)
{
    std::vector<int> weights;
    for (const WeightedKey& k : kKeys) weights.push_back(k.weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    while (keysSent < kKeyCount && !HasFailure()) {
        if (readyForAPlannedMove() && random() % 8 == 0) {
            if (controller().state.history.length == 0 && random() % 10 == 0) winThisGame();
            else playARandomLegalMove();
            continue;
        }
        int32_t key = kKeys[pick(random)].key;
        if (key == KEY_STAR || key == KEY_SOFT1) {
            ++games;
            controller().state.autoplay = random() % 4 != 0;  // now and then a game without automatic play
        }
        press(key);
    }
    if (HasFailure()) ADD_FAILURE() << "after key " << keysSent << " of game " << controller().state.gameNumber;
    EXPECT_GT(wins, 0);
    EXPECT_GT(plannedMoves, 1000);
    RecordProperty("games", games);
    RecordProperty("wins", wins);
    RecordProperty("plannedMoves", plannedMoves);
    RecordProperty("longestHistory", longestHistory);
}

}  // namespace
