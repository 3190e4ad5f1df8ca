// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer on the board: a tap moves the cursor to the place and presses Action, a press and a
// release over another place are a tap on each (the card following the pointer meanwhile), a
// double-click sends a card home as key 3; the banner opens the menu, the deal and the won board take
// a tap as any key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardBuilder.h"
#include "PointerSupport.h"
#include "platform/os/pointer.h"
#include "screens/Menu.h"

using namespace testing_support;

namespace {

const os::DisplayOverlay* carriedCard() { return testBackend().windowPicture().overlay(os::OVERLAY_CARRIED_CARD); }

struct Selection {
    int32_t row;
    int32_t column;
};

void expectSelection(int32_t row, int32_t column)
{
    EXPECT_EQ(state().selection.row, row);
    if (row >= 0) {
        EXPECT_EQ(state().selection.column, column);
    }
}

// A position with a move of each kind at hand: 5H onto 6S (column 1 to 2), the free cell's 4C onto
// 5H, AD home, and 9H with nowhere to go.
void buildPosition()
{
    BoardBuilder()
        .column(0, "KC 9H")
        .column(1, "QS 5H")
        .column(2, "JD 6S")
        .column(3, "TS AD")
        .column(4, "2C")
        .freeCell(1, "4C")
        .apply();
}

TEST(PointerBoard, EveryPointOfAPlaceMeansThatPlace)
{
    struct Case {
        Spot at;
        int32_t row;
        int32_t column;  // -1: no place, the cursor stays
    };
    const Case cases[] = {
        {{15, 150}, 1, 0},  {{0, 219}, 1, 0},   {{25, 100}, 1, 0},  {{26, 100}, 1, 1},  {{171, 60}, 1, 7},
        {{175, 219}, 1, 7}, {{100, 55}, 1, 4},  {{12, 30}, 0, 0},   {{0, 21}, 0, 0},    {{84, 40}, 0, 3},
        {{86, 40}, 0, -1},  {{90, 40}, 0, -1},  {{91, 40}, 0, 4},   {{175, 54}, 0, 7},  {{10, 20}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        BoardBuilder().column(5, "KH").apply();
        setCursor(1, 5);
        tap(c.at);
        if (c.column < 0) expectCursor(1, 5);
        else expectCursor(c.row, c.column);
    }
}

TEST(PointerBoard, TapsMakeTheMovesTheKeysMakeWithTheirSounds)
{
    struct Case {
        const char* name;
        std::vector<Spot> taps;
        std::vector<const char*> keys;  // from the cursor on column 0, nothing selected
        std::vector<int32_t> tapSounds;
    };
    const std::vector<Case> cases = {
        {"column onto column", {columnPoint(1), columnPoint(2)}, {"right", "action", "right", "action"}, {SOUND_FLICK}},
        {"free cell onto column", {freeCellPoint(1), columnPoint(1)}, {"up", "right", "action", "down", "action"}, {SOUND_FLICK}},
        {"column to a free cell", {columnPoint(0), freeCellPoint(0)}, {"action", "up", "action"}, {SOUND_FLICK}},
        {"column home", {columnPoint(3), homeCellPoint(0)}, {"right", "right", "right", "action", "up", "right", "action"}, {SOUND_FLICK}},
        {"a refused move keeps the selection", {columnPoint(0), columnPoint(4)}, {"action", "left", "left", "left", "left", "action"}, {SOUND_REFUSAL}},
        {"the same place again deselects", {columnPoint(2, 60), columnPoint(2, 200)}, {"right", "right", "action", "action"}, {}},
        {"another free cell is chosen instead", {freeCellPoint(1), freeCellPoint(1)}, {"up", "right", "action", "action"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildPosition();
        for (const char* key : c.keys) pressKeys({key});
        const std::string byKeys = boardText();
        const Selection keysSelection{state().selection.row, state().selection.column};
        const int32_t keysRow = state().cursor.row, keysColumn = state().cursor.column;

        buildPosition();
        const size_t mark = soundMark();
        for (const Spot& at : c.taps) tap(at);
        EXPECT_EQ(boardText(), byKeys);
        expectSelection(keysSelection.row, keysSelection.column);
        expectCursor(keysRow, keysColumn);
        EXPECT_EQ(soundsSince(mark), c.tapSounds) << "a tap makes Action's sounds and no cursor clicks";
    }
}

TEST(PointerBoard, ACardDraggedOntoAPlaceMovesThereFollowingThePointer)
{
    buildPosition();
    const Spot from = columnPoint(1, COLUMN_Y + 13 + 5);  // on the 5H, 5 rows below its top
    pointerDown(from);
    runFrames(2);
    expectSelection(1, 1);
    pointerMove(Spot{from.x + 2, from.y - 2});
    runFrames(2);
    EXPECT_EQ(carriedCard(), nullptr) << "not shown before the pointer has gone a few pixels";
    pointerMove(Spot{from.x + 30, from.y + 40});
    runFrames(2);
    const os::DisplayOverlay* card = carriedCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->x, from.x + 30 - (from.x - (COLUMN_X + SLOT_PITCH)));
    EXPECT_EQ(card->y, from.y + 40 - 5);
    EXPECT_EQ(card->width, CARD_WIDTH);
    EXPECT_EQ(card->height, CARD_HEIGHT);
    EXPECT_EQ(card->opaque[0], 0) << "the rounded corner lets the table through";
    EXPECT_NE(card->opaque[CARD_WIDTH * 15 + 10], 0);
    EXPECT_EQ(columnCards(1), "QS 5H") << "the display keeps the card where it lies";

    pointerUp(columnPoint(2, 180));
    runFrames(2);
    EXPECT_EQ(carriedCard(), nullptr);
    EXPECT_EQ(columnCards(2), "JD 6S 5H");
    expectSelection(-1, 0);
}

TEST(PointerBoard, ARefusedOrAbandonedDropPutsTheCardBack)
{
    struct Case {
        const char* name;
        Spot to;
        std::vector<int32_t> sounds;
    };
    const Case cases[] = {
        {"onto a card it does not fit", columnPoint(4), {SOUND_REFUSAL}},
        {"back onto its own column", columnPoint(0, 200), {}},
        {"outside the display", Spot{20, -30}, {}},
        {"onto the banner", bannerPoint(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildPosition();
        const size_t mark = soundMark();
        drag(columnPoint(0), c.to);
        EXPECT_EQ(carriedCard(), nullptr);
        EXPECT_EQ(columnCards(0), "KC 9H");
        expectSelection(1, 0);
        EXPECT_EQ(soundsSince(mark), c.sounds);
    }
}

TEST(PointerBoard, AKeyThatMovesTheCarriedCardOrLeavesThePlayDropsIt)
{
    buildPosition();
    pointerDown(columnPoint(3));  // the ace of diamonds
    pointerMove(columnPoint(3, 150));
    runFrames(2);
    ASSERT_NE(carriedCard(), nullptr);
    pressKeys({"3"});  // sent home by the key while carried
    pointerMove(columnPoint(5, 150));
    runFrames(2);
    EXPECT_EQ(carriedCard(), nullptr);
    pointerUp(columnPoint(5, 150));
    runFrames(2);
    EXPECT_EQ(homeCards(0), "AD");
    EXPECT_EQ(columnCards(5), "");

    pointerDown(columnPoint(1));
    pointerMove(columnPoint(1, 150));
    runFrames(2);
    ASSERT_NE(carriedCard(), nullptr);
    pressKeys({"soft2"});  // the menu opens under the still pointer
    EXPECT_EQ(carriedCard(), nullptr);
    pointerUp(Spot{60, 60});
    runFrames(2);
    EXPECT_EQ(controller().screenState, Menu) << "the release is no tap on the menu";
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 0);
}

TEST(PointerBoard, ADoubleClickSendsACardHomeAsKeyThree)
{
    buildPosition();
    size_t mark = soundMark();
    doubleTap(columnPoint(3));
    EXPECT_EQ(homeCards(0), "AD");
    EXPECT_EQ(columnCards(3), "TS");
    EXPECT_EQ(soundsSince(mark), std::vector<int32_t>{SOUND_FLICK});

    // With nowhere to go, key 3's refusal; the first click's selection stays.
    mark = soundMark();
    doubleTap(columnPoint(0));
    EXPECT_EQ(columnCards(0), "KC 9H");
    EXPECT_EQ(soundsSince(mark), std::vector<int32_t>{SOUND_REFUSAL});
    expectSelection(1, 0);
}

TEST(PointerBoard, TheBannerOpensTheMenuAndTheDealAndTheWonBoardTakeATapAsAnyKey)
{
    buildPosition();
    tap(bannerPoint());
    EXPECT_EQ(controller().screenState, Menu);
    EXPECT_EQ(controller().previousScreenState, Playing);

    dealGame(4242, 4);
    controller().screenState = Dealing;
    tap(columnPoint(3));
    EXPECT_EQ(controller().screenState, Playing);
    expectSelection(-1, 0);

    BoardBuilder().allHomeBut("KS").column(0, "KS").apply(true);
    tap(homeCellPoint(0));  // nothing selected: a tap on a home cell does nothing
    doubleTap(columnPoint(0));
    ASSERT_EQ(controller().screenState, GameWon);
    const int32_t played = controller().gamesPlayed;
    const int32_t number = controller().state.gameNumber;
    tap(columnPoint(5));
    EXPECT_EQ(controller().screenState, Dealing);
    EXPECT_NE(controller().state.gameNumber, number);
    EXPECT_EQ(controller().gamesPlayed, played) << "the won game is not counted again";
}

TEST(PointerBoard, TheCursorIsAHandOverThePlacesOnly)
{
    buildPosition();
    auto handAfterHovering = [](Spot at) {
        pointerMove(at, false);
        pumpMessages();
        os::HCURSOR before = os::SetCursor(os::LoadCursorW(nullptr, os::IDC_ARROW));
        return before == os::LoadCursorW(nullptr, os::IDC_HAND);
    };
    EXPECT_TRUE(handAfterHovering(columnPoint(6)));
    EXPECT_TRUE(handAfterHovering(freeCellPoint(2)));
    EXPECT_TRUE(handAfterHovering(bannerPoint()));
    EXPECT_FALSE(handAfterHovering(Spot{88, 40})) << "the ornament";
    EXPECT_FALSE(handAfterHovering(Spot{10, 5})) << "beside the banner";
    expectSelection(-1, 0);
    EXPECT_EQ(columnCards(0), "KC 9H") << "hovering does nothing";
}

}  // namespace
