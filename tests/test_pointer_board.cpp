// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer on the board: a tap moves the cursor to the place and presses Action; a press lifts the
// card and those over it, which follow the pointer over a marked place that takes them, move there as
// the keys would, and glide back with nothing selected from anywhere else; a double-click sends a card
// home as key 3; the banner opens the menu, the deal and the won board take a tap as any key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardBuilder.h"
#include "PointerSupport.h"
#include "platform/os/pointer.h"
#include "screens/Menu.h"

using namespace testing_support;

namespace {

// Drives the board with pointer presses, moves and releases and checks the game's state along with
// the pictures laid over the display: the carried cards, the place they were lifted from and the
// mark on a place that takes them. During a drag the columns and the display memory keep the cards
// where they lie, and only the release moves them, so the tests look at both in mid-drag. A drop
// that moves nothing must end with no selection and with the cursor where it stood before the
// press. Where keys can do the same, the keys' result is taken first and the pointer is held to
// it. Input takes effect as frames run, so runFrames comes before a result is read.
const os::DisplayOverlay* overlayOf(int layer) { return testBackend().windowPicture().overlay(layer); }
const os::DisplayOverlay* carriedCard() { return overlayOf(os::OVERLAY_CARRIED_CARD); }
const os::DisplayOverlay* liftedPlace() { return overlayOf(os::OVERLAY_LIFTED_PLACE); }
const os::DisplayOverlay* dropTarget() { return overlayOf(os::OVERLAY_DROP_TARGET); }

// A copy of the selection, kept because building the board again for the second run overwrites the
// state.
struct Selection {
    int32_t row;
    int32_t column;
};

// A row of -1 means nothing is selected, and then the column is not compared: expectSelection(-1,
// 0) says nothing about column 0.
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
    // Columns 5 to 7 and free cells 0, 2 and 3 stay empty. The 2C in column 4 is there to refuse
    // the 9H.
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
    // Points are picked on both sides of the borders: x 25 is still column 0 and 26 is column 1, y
    // 54 belongs to the top row and 55 to the columns. Between the free cells and the home cells,
    // x 86 and 90 hit nothing, while 84 is free cell 3 and 91 the first home cell.
    const Case cases[] = {
        {{15, 150}, 1, 0},  {{0, 219}, 1, 0},   {{25, 100}, 1, 0},  {{26, 100}, 1, 1},  {{171, 60}, 1, 7},
        {{175, 219}, 1, 7}, {{100, 55}, 1, 4},  {{12, 30}, 0, 0},   {{0, 21}, 0, 0},    {{84, 40}, 0, 3},
        {{86, 40}, 0, -1},  {{90, 40}, 0, -1},  {{91, 40}, 0, 4},   {{175, 54}, 0, 7},  {{10, 20}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        BoardBuilder().column(5, "KH").apply();
        // No case aims at column 5, so a cursor that failed to move cannot pass for a hit.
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
    // The keys must end on the place the last tap hits, as the cursors are compared too. Four
    // times left from column 0 wraps to 7 and goes on to 4; up from column 3 and then right
    // reaches the first home cell.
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
        // Each key gets its own call, since a key pressed several times within one frame counts
        // once and the three steps to the right would become one.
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
    // Cards in a column lie 13 rows apart, so the second card's top is at COLUMN_Y + 13. The 5
    // rows below it are the grip that the picture has to keep under the pointer.
    const Spot from = columnPoint(1, COLUMN_Y + 13 + 5);  // on the 5H, 5 rows below its top
    pointerDown(from);
    runFrames(2);
    // The press alone already selects the card, before the pointer has moved.
    expectSelection(1, 1);
    pointerMove(Spot{from.x + 2, from.y - 2});
    runFrames(2);
    EXPECT_EQ(carriedCard(), nullptr) << "not shown before the pointer has gone a few pixels";
    pointerMove(Spot{from.x + 30, from.y + 40});
    runFrames(2);
    const os::DisplayOverlay* card = carriedCard();
    ASSERT_NE(card, nullptr);
    // The picture keeps the distance between the pointer and the card's corner as it was at the
    // press. The pointer's place cancels out, which leaves the column's left edge plus 30, and
    // downwards COLUMN_Y + 13 + 40.
    EXPECT_EQ(card->x, from.x + 30 - (from.x - (COLUMN_X + SLOT_PITCH)));
    EXPECT_EQ(card->y, from.y + 40 - 5);
    EXPECT_EQ(card->width, CARD_WIDTH);
    EXPECT_EQ(card->height, CARD_HEIGHT);
    EXPECT_EQ(card->opaque[0], 0) << "the rounded corner lets the table through";
    EXPECT_NE(card->opaque[CARD_WIDTH * 15 + 10], 0);
    EXPECT_EQ(columnCards(1), "QS 5H") << "the display keeps the card where it lies";

    // The release comes at a point the pointer was never moved to, so the place of the release
    // decides where the card goes.
    pointerUp(columnPoint(2, 180));
    runFrames(2);
    EXPECT_EQ(carriedCard(), nullptr);
    EXPECT_EQ(columnCards(2), "JD 6S 5H");
    expectSelection(-1, 0);
}

// A run 9D 8S 7H under the KC of column 0, the TS of column 1 that takes it, no empty column, and two
// free cells taken: room for (2 + 1) x (0 + 1) = 3 cards.
void buildRun(int32_t takenFreeCells = 2)
{
    // All eight columns hold cards, so the room depends on the free cells alone: two taken leave
    // room for three cards, three taken for (1 + 1) x (0 + 1) = 2. The tests of the refused run
    // depend on no column being empty.
    BoardBuilder b;
    b.column(0, "KC 9D 8S 7H").column(1, "TS").column(2, "2C").column(3, "QH").column(4, "JH").column(5, "8D")
        .column(6, "5S").column(7, "KD");
    const char* cells[] = {"3H", "4H", "5H", "6H"};
    for (int32_t i = 0; i < takenFreeCells; ++i) b.freeCell(i, cells[i]);
    b.apply();
}

// How many pixels of the picture are drawn.
int32_t opaqueCount(const os::DisplayOverlay& o)
{
    int32_t n = 0;
    // Any value other than zero counts as one pixel, so the sum does not depend on which value
    // marks a drawn pixel.
    for (uint8_t v : o.opaque) n += v != 0;
    return n;
}

TEST(PointerBoard, ARunPressedOnItsFirstCardFollowsThePointerWholeAndTheColumnShowsWhatStays)
{
    buildRun();
    const Spot on9D = columnPoint(0, COLUMN_Y + 13 + 4);
    pointerDown(on9D);
    runFrames(2);
    pointerMove(Spot{on9D.x + 40, on9D.y + 60});
    runFrames(2);
    const os::DisplayOverlay* run = carriedCard();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->width, CARD_WIDTH);
    // Two cards show 13 rows each and the last one its full height.
    EXPECT_EQ(run->height, 2 * 13 + CARD_HEIGHT) << "three cards as they lie in the column";
    EXPECT_EQ(run->x, COLUMN_X + 40);
    EXPECT_EQ(run->y, COLUMN_Y + 13 + 60);
    // The 9D shows its top rows as it lies on the board, above the selection's halo.
    const Pixel* display = testBackend().displayPixels();
    // Only 11 of the 13 visible rows are compared, and three pixels at either side are left out,
    // which keeps the rounded corners out of it. The display can serve as the model because the
    // cards still lie there during the drag.
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 3; x < CARD_WIDTH - 3; ++x) {
            ASSERT_EQ(run->pixels[size_t(y) * CARD_WIDTH + x],
                      display[size_t(COLUMN_Y + 13 + y) * SCREEN_WIDTH + COLUMN_X + x])
                << x << "," << y;
        }
    }
    EXPECT_EQ(columnCards(0), "KC 9D 8S 7H") << "the display memory keeps the cards where they lie";

    // Over the column the cards were taken from, the KC shows whole, the table below it.
    const os::DisplayOverlay* left = liftedPlace();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->x, COLUMN_X - 2);
    EXPECT_EQ(left->y, COLUMN_Y - 2);
    const Pixel table = controller().view.theme()->tableColor;
    // Four rows below the KC's lower edge the column's other cards lie in the display memory, yet
    // the picture has to show bare table there.
    EXPECT_EQ(left->pixels[size_t(COLUMN_Y + CARD_HEIGHT + 4 - left->y) * left->width + 12], table);
    // Row 20 is past the 13 rows of the KC that show while the 9D lies on it, so finding its face
    // here means that the card was drawn whole.
    EXPECT_EQ(left->pixels[size_t(COLUMN_Y + 20 - left->y) * left->width + 12], COLOR_CARD_FACE) << "the KC's face";
    // Every pixel has to be drawn, or the cards still in the display memory would show through.
    EXPECT_EQ(opaqueCount(*left), left->width * left->height);
}

TEST(PointerBoard, OnlyAPlaceThatTakesTheCarriedCardsIsMarkedAndADropThereMovesThem)
{
    struct Case {
        const char* name;
        Spot pressed;
        Spot over;
        bool marked;
    };
    // The 7H is the fourth card, so its top is 3 * 13 = 39 rows below the column's.
    const Spot on9D = columnPoint(0, COLUMN_Y + 13 + 4), on7H = columnPoint(0, COLUMN_Y + 39 + 10);
    // The mark answers for the carried cards and not for the whole column. The ten would take the
    // run from the nine, but with the 7H alone in hand it stays unmarked, because a seven does not
    // go on a ten.
    const Case cases[] = {
        {"the run onto the ten", on9D, columnPoint(1, 70), true},
        {"the run onto a card it does not fit", on9D, columnPoint(3, 70), false},
        {"the seven alone onto the ten, which takes the run from the nine", on7H, columnPoint(1, 70), false},
        {"the seven onto the eight", on7H, columnPoint(5, 70), false},  // 8D is red like the 7H
        {"the seven onto a free cell", on7H, freeCellPoint(3), true},
        {"the run onto a free cell", on9D, freeCellPoint(3), false},
        {"the seven home", on7H, homeCellPoint(0), false},
        {"back over its own column", on9D, columnPoint(0, 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildRun();
        pointerDown(c.pressed);
        runFrames(2);
        pointerMove(c.over);
        runFrames(2);
        ASSERT_NE(carriedCard(), nullptr);
        const os::DisplayOverlay* mark = dropTarget();
        EXPECT_EQ(mark != nullptr, c.marked);
        pointerMove(Spot{c.over.x, c.over.y + 1});
        runFrames(1);
        if (mark != nullptr) {
            // A frame around the place, clear inside.
            EXPECT_EQ(mark->opaque[0], 1);
            EXPECT_EQ(mark->opaque[size_t(mark->height / 2) * mark->width + mark->width / 2], 0);
        }
        // The board and the sounds are noted just before the release, so the differences below
        // come from the drop alone.
        const std::string before = boardText();
        const size_t sounds = soundMark();
        pointerUp(Spot{c.over.x, c.over.y + 1});
        runFrames(2);
        EXPECT_EQ(dropTarget(), nullptr);
        EXPECT_EQ(boardText() != before, c.marked) << "a drop moves the cards exactly where the mark says";
        // Places without a mark do not all sound alike, some refuse and some stay silent, so here
        // it is only ruled out that the sound of a move is heard.
        if (c.marked) EXPECT_EQ(soundsSince(sounds), std::vector<int32_t>{SOUND_FLICK});
        else EXPECT_NE(soundsSince(sounds), std::vector<int32_t>{SOUND_FLICK});
    }
    buildRun();
    drag(on9D, columnPoint(1, 70));
    EXPECT_EQ(columnCards(1), "TS 9D 8S 7H");
    EXPECT_EQ(columnCards(0), "KC");
    // After a move the cursor stays on the place that took the cards; it goes back only when
    // nothing moved.
    expectCursor(1, 1);
}

TEST(PointerBoard, RefusedCardsGlideBackFromWhereTheyWereLetGo)
{
    buildRun();
    // The cursor starts on a top row place that the drag never touches, so finding it there
    // afterwards shows that it was put back.
    setCursor(0, 5);
    const Spot on9D = columnPoint(0, COLUMN_Y + 13 + 4);
    const Spot over2C = columnPoint(2, 160);
    pointerDown(on9D);
    runFrames(2);
    pointerMove(over2C);
    runFrames(2);
    const size_t mark = soundMark();
    pointerUp(over2C);
    runFrames(2);
    EXPECT_EQ(soundsSince(mark), std::vector<int32_t>{SOUND_REFUSAL}) << "the game's own refusal";
    expectSelection(-1, 0);
    expectCursor(0, 5);
    // Two frames after the release the picture must still be there, now on its way back with no
    // button held.
    const os::DisplayOverlay* card = carriedCard();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(liftedPlace(), nullptr) << "the column shows them lifted until they are back";
    int32_t lastX = card->x, lastY = card->y;
    EXPECT_LT(lastX, over2C.x);
    EXPECT_GT(lastY, COLUMN_Y + 13);
    int32_t steps = 0;
    // Frame by frame the picture may only come nearer to the 9D's place, left and up, and never go
    // past it. The limit of 20 ends the loop should it not arrive, and the check after the loop
    // then fails.
    for (; carriedCard() != nullptr && steps < 20; ++steps) {
        runFrames(1);
        if (const os::DisplayOverlay* now = carriedCard()) {
            EXPECT_LE(now->x, lastX);
            EXPECT_LE(now->y, lastY);
            EXPECT_GE(now->x, COLUMN_X);
            EXPECT_GE(now->y, COLUMN_Y + 13);
            lastX = now->x;
            lastY = now->y;
        }
    }
    EXPECT_GE(steps, 3) << "a glide, not a jump";
    EXPECT_LT(steps, 20);
    EXPECT_EQ(liftedPlace(), nullptr);
    EXPECT_EQ(columnCards(0), "KC 9D 8S 7H");
    // The next tap elsewhere is only a tap.
    tap(columnPoint(6));
    EXPECT_EQ(columnCards(6), "5S");
    // The tap selects column 6 without moving anything, so no trace of the finished drag takes
    // part in it.
    expectSelection(1, 6);
}

TEST(PointerBoard, ARunBeyondTheRoomLiftsNothingAndTheGamesOwnBoxRefusesTheRunItWouldMove)
{
    // One free cell left and no empty column: room for two cards.
    buildRun(3);
    const Spot on9D = columnPoint(0, COLUMN_Y + 13 + 4);
    setCursor(1, 7);
    size_t mark = soundMark();
    // The run of three is one more than there is room for, so it never lifts, and the press and
    // release together must give a single refusal.
    drag(on9D, columnPoint(1, 70));
    EXPECT_EQ(carriedCard(), nullptr) << "nothing lifts";
    EXPECT_EQ(columnCards(0), "KC 9D 8S 7H");
    EXPECT_EQ(soundsSince(mark), std::vector<int32_t>{SOUND_REFUSAL});
    expectSelection(-1, 0);
    expectCursor(1, 7);

    // The seven alone lifts; over the ten the game would move the run from the nine, more than there
    // is room for: its box says so, with the sounds the keys get.
    buildRun(3);
    pressKeys({"action"});
    pressKeys({"right"});
    // The mark is set after the sound of the step to the right has ended, so byKeys holds only
    // what the last action key causes.
    letSoundsEnd();
    mark = soundMark();
    pressKeys({"action"});
    const std::vector<int32_t> byKeys = soundsSince(mark);
    EXPECT_EQ(columnCards(0), "KC 9D 8S 7H");
    buildRun(3);
    setCursor(1, 7);
    letSoundsEnd();
    mark = soundMark();
    const size_t boxes = messageMark();
    drag(columnPoint(0, COLUMN_Y + 39 + 10), columnPoint(1, 70));
    const std::vector<MessageRecord> shown = messagesSince(boxes);
    ASSERT_EQ(shown.size(), 1u);
    // The room is (1 + 1) x (0 + 1) = 2, and the three are the 9D, 8S and 7H: the game counts the
    // run the ten would take, although only the seven was carried.
    EXPECT_EQ(shown[0].text, "There is only enough room to move 2 cards, and you need to move 3.");
    EXPECT_EQ(soundsSince(mark), byKeys);
    // A move refused by keys keeps its selection; one refused after a drag gives it up and puts
    // the cursor back.
    expectSelection(-1, 0);
    expectCursor(1, 7);
    EXPECT_EQ(columnCards(0), "KC 9D 8S 7H");
}

TEST(PointerBoard, ARefusedOrAbandonedDropPutsTheCardBackWithNothingSelected)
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
        {"a free cell's card onto another free cell", freeCellPoint(3), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildPosition();
        setCursor(0, 6);
        const size_t mark = soundMark();
        // The case's name picks the start: one that contains "free cell's" drags from free cell 1,
        // the others from column 0. A change to that name would change what the case tests.
        const bool fromCell = std::string(c.name).find("free cell's") != std::string::npos;
        drag(fromCell ? freeCellPoint(1) : columnPoint(0), c.to);
        EXPECT_EQ(columnCards(0), "KC 9H");
        EXPECT_EQ(state().table.freeCells[1] != rules::NO_CARD, true);
        expectSelection(-1, 0);
        expectCursor(0, 6);
        EXPECT_EQ(soundsSince(mark), c.sounds);
        // Ten frames are enough for the glide from each of these places; after them both pictures
        // must be gone.
        runFrames(10);
        EXPECT_EQ(carriedCard(), nullptr) << "home after its glide";
        EXPECT_EQ(liftedPlace(), nullptr);
    }
}

TEST(PointerBoard, AKeyThatMovesTheCarriedCardOrLeavesThePlayDropsIt)
{
    buildPosition();
    pointerDown(columnPoint(3));  // the ace of diamonds
    pointerMove(columnPoint(3, 150));
    runFrames(2);
    ASSERT_NE(carriedCard(), nullptr);
    // Key 3 acts on the place under the cursor, which the press has moved to column 3. The ace
    // leaves the column while it is held, so there is nothing left to carry.
    pressKeys({"3"});  // sent home by the key while carried
    pointerMove(columnPoint(5, 150));
    runFrames(2);
    EXPECT_EQ(carriedCard(), nullptr);
    pointerUp(columnPoint(5, 150));
    runFrames(2);
    EXPECT_EQ(homeCards(0), "AD");
    // An empty column could have taken a carried card, so its staying empty shows that the release
    // dropped nothing.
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
    // The button went down on the board, so letting it go over the menu must neither choose an
    // entry nor move the menu's cursor.
    EXPECT_EQ(app().screen<MenuScreen>().cursor, 0);
}

TEST(PointerBoard, ADoubleClickSendsACardHomeAsKeyThree)
{
    buildPosition();
    size_t mark = soundMark();
    doubleTap(columnPoint(3));
    EXPECT_EQ(homeCards(0), "AD");
    EXPECT_EQ(columnCards(3), "TS");
    // One flick for two clicks: the first only selects the card, which is silent, and the second
    // sends it home.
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
    // The screen is set to the deal by hand, so that the tap meets it directly. It lands on a
    // column with cards, yet it only starts the play and selects nothing.
    controller().screenState = Dealing;
    tap(columnPoint(3));
    EXPECT_EQ(controller().screenState, Playing);
    expectSelection(-1, 0);

    BoardBuilder().allHomeBut("KS").column(0, "KS").apply(true);
    tap(homeCellPoint(0));  // nothing selected: a tap on a home cell does nothing
    // The king is the last card missing, so sending it home wins the game without a key.
    doubleTap(columnPoint(0));
    ASSERT_EQ(controller().screenState, GameWon);
    // The count is read after the win, so the tap that deals the next game must leave it as it is.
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
        // SetCursor returns the cursor it replaces, which tells what the hovering left behind.
        // Setting the arrow also clears the hand, so one place's result cannot pass over to the
        // next.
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
