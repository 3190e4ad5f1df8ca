// SPDX-License-Identifier: GPL-3.0-or-later
// The table and board view: slot outlines, columns and their spacing, the cursor and the selection,
// the banner by table colour, the game number, and the deal frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/BoardDrawing.h"
#include "gfx/Animation.h"
#include "game/BoardLayout.h"
#include "game/BoardView.h"
#include "gfx/Primitives.h"
#include "gfx/SheetBlit.h"
#include "gfx/TableLayout.h"
#include "GameFixture.h"
#include "PixelChecks.h"

namespace {

using testing_support::Canvas;
using testing_support::glyphAt;
using testing_support::controller;

// The tests set up a table, cursor and selection by hand, draw into a canvas held in memory and
// check single pixels, so the numbers below are screen positions worked out from the layout. Cells
// lie in a row at y 23 and columns start at y 56, 21 pixels apart. The colours here are those of
// theme 0, which the fixture selects before each test; a test that changes the theme reads its
// colours from there. The deal tests call drawDeal once per card and follow its return value, the
// screen state and the clock.
constexpr Pixel BORDER = 0x001F;  // theme 0
constexpr Pixel HIGHLIGHT = 0xFFE0;
constexpr Pixel TABLE = 0x0010;
constexpr Pixel SLOT = 0xFFFF;

void drawAll(GameController& g, Surface& s) { drawBoard(g, s); }

// Starts each test from an empty board in theme 0 without a cursor. The controller is shared, so
// the theme and the board are put back afterwards.
class BoardView : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::bootGameOnce();
        testing_support::dealGame(1234);
        game().view.currentTheme = 0;
        // Comes after dealGame, which would otherwise leave its cards on the table.
        game().clearBoard();
        state().cursor.row = -1;  // no cursor unless a test puts it somewhere
    }
    void TearDown() override
    {
        game().view.currentTheme = 0;
        testing_support::dealGame(1234);
    }

    static GameController& game() { return testing_support::controller(); }
    static rules::GameState& state() { return testing_support::state(); }
    static Card& face(rules::CardCode card) { return game().view.face(card); }

    // A column of n cards, the king of spades downwards through the suits.
    void fillColumn(int32_t column, int32_t n)
    {
        rules::Column& pile = state().table.columns[column];
        pile.size = 0;
        // Rank and suit step together, so the card at j = 12 is an ace of the first suit and the
        // one at j = 13 a king of the second. 13 and 4 share no factor, so no card repeats before
        // 52, and the longest column used here, 19, holds 19 different cards.
        for (int32_t j = 0; j < n; ++j) pile.push(rules::cardCode(RANK_KING - j % 13, j % 4));
    }

    // Every pixel of the cursor frame's block: the highlight where the stencil is set, the picture
    // without the cursor elsewhere.
    static void expectCursorFrame(const Canvas& with, const Canvas& without, int32_t x, int32_t y)
    {
        const Surface& sheet = game().view.imageSheet;
        int32_t stencilled = 0;
        for (int32_t r = 0; r < CURSOR_FRAME_HEIGHT; ++r) {
            for (int32_t c = 0; c < CURSOR_FRAME_WIDTH; ++c) {
                const Pixel key = sheet.pixels[(CURSOR_FRAME_SHEET_Y + r) * sheet.width + CURSOR_FRAME_SHEET_X + c];
                // The frame's own colour on the sheet does not matter, only whether a pixel is the
                // key. The picture without the cursor must be drawn from the same table, or the
                // keyed pixels would differ.
                const Pixel expected = key != SHEET_KEY ? HIGHLIGHT : without.at(x + c, y + r);
                ASSERT_EQ(with.at(x + c, y + r), expected) << "frame pixel " << c << ", " << r;
                stencilled += key != SHEET_KEY ? 1 : 0;
            }
        }
        // With a sheet that held nothing but the key colour, the loop above would pass without a
        // frame being drawn.
        EXPECT_GT(stencilled, 0) << "the frame's stencil is empty";
    }

};

// The radius-3 outline of an empty slot at (x, y).
void expectEmptySlot(const Canvas& canvas, int32_t x, int32_t y)
{
    // A slot is 20 by 30 pixels, x to x + 19 and y to y + 29. The straight edges stop two pixels
    // short of each end, where the rounding begins.
    for (int32_t c = 2; c <= 17; ++c) {
        ASSERT_EQ(canvas.at(x + c, y), SLOT) << x << ", " << y;
        ASSERT_EQ(canvas.at(x + c, y + 29), SLOT) << x << ", " << y;
    }
    for (int32_t r = 2; r <= 27; ++r) {
        ASSERT_EQ(canvas.at(x, y + r), SLOT) << x << ", " << y;
        ASSERT_EQ(canvas.at(x + 19, y + r), SLOT) << x << ", " << y;
        // The middle of the slot shows the table: the outline is not filled with its own colour.
        ASSERT_EQ(canvas.at(x + 10, y + r), TABLE) << x << ", " << y;
    }
    EXPECT_EQ(canvas.at(x + 1, y + 1), SLOT);
    EXPECT_EQ(canvas.at(x + 18, y + 28), SLOT);
    // The rounding passes through (1, 1) and leaves the pixels beside the corner to the table.
    EXPECT_EQ(canvas.at(x + 1, y), TABLE);
    EXPECT_EQ(canvas.at(x, y + 1), TABLE);
}

TEST_F(BoardView, EmptyBoardShowsEveryOutlineOnTheTable)
{
    Canvas canvas;
    drawAll(game(), canvas.surface);
    // Free cells start at x 2, 23, 44 and 65, home cells at 91, 112, 133 and 154, columns at 5 to
    // 152. Slots are 20 wide, so one pixel of table stays between neighbours.
    for (int32_t i = 0; i < 4; ++i) expectEmptySlot(canvas, 2 + 21 * i, 23);
    for (int32_t i = 0; i < 4; ++i) expectEmptySlot(canvas, 91 + 21 * i, 23);
    for (int32_t i = 0; i < 8; ++i) expectEmptySlot(canvas, 5 + 21 * i, 56);
    EXPECT_EQ(canvas.at(10, 150), TABLE);
    EXPECT_EQ(canvas.at(0, 0), TABLE);
}

TEST_F(BoardView, SlotOperationsAnswerTheirPositions)
{
    fillColumn(2, 7);
    fillColumn(0, 13);
    fillColumn(4, 14);
    Canvas canvas;
    struct Answer {
        int32_t index;
        int32_t x;
        int32_t y;
    };
    const BoardLayout layout(state().table);
    // A column answers with the place below its last card, where the next one would go: 7 cards at
    // spacing 13 give 56 + 7 * 13 = 147. The empty column 3 answers with its top, 56. With 13
    // cards on the left the spacing is 11, with 14 on the right it is 10.
    for (const Answer& a : std::vector<Answer>{{2, 47, 147}, {3, 68, 56}, {0, 5, 56 + 11 * 13}, {4, 89, 56 + 10 * 14}}) {
        const CardBox p = layout.slot(rules::columnPlace(a.index));
        EXPECT_EQ(p.x, a.x) << "column " << a.index;
        EXPECT_EQ(p.y, a.y) << "column " << a.index;
    }
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.slot(rules::freeCellPlace(i)).x, 2 + 21 * i);
        EXPECT_EQ(layout.slot(rules::freeCellPlace(i)).y, 23);
        EXPECT_EQ(layout.slot(rules::homeCellPlace(i)).x, 91 + 21 * i);
        EXPECT_EQ(layout.slot(rules::homeCellPlace(i)).y, 23);
    }
}

TEST(ColumnSpacing, ClosesUpAsTheColumnGrows)
{
    //                          n: 0..11  12  13  14  15  16  17  18  30
    const int32_t left[] = {13, 13, 12, 11, 11, 10, 9, 9, 8, 8};
    // The second argument is true for the four left columns. The right ones may end only at row
    // 207 instead of 217, so they close up sooner: 14 cards are 11 apart on the left and 10 on the
    // right.
    const int32_t right[] = {13, 13, 12, 11, 10, 10, 9, 8, 8, 8};
    const int32_t n[] = {0, 11, 12, 13, 14, 15, 16, 17, 18, 30};
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(columnSpacing(n[i], true), left[i]) << n[i];
        EXPECT_EQ(columnSpacing(n[i], false), right[i]) << n[i];
    }
    // Fails the build, not the test run, if columnSpacing can no longer be evaluated at compile
    // time.
    static_assert(columnSpacing(13, true) == 11 && columnSpacing(17, false) == 8, "a constant table");
}

TEST_F(BoardView, ThirteenCardColumnsEndAtTheirLimits)
{
    fillColumn(0, 13);
    fillColumn(4, 13);
    Canvas canvas;
    drawAll(game(), canvas.surface);
    // Left: spacing 11, the last card at y 188 reaching exactly row 217.
    EXPECT_EQ(canvas.at(15, 188), BORDER);
    // 56 + 12 * 11 = 188 is the top of the 13th card, and its 30 rows end at 188 + 29 = 217.
    EXPECT_EQ(canvas.at(15, 217), BORDER);
    EXPECT_EQ(canvas.at(15, 218), TABLE);
    EXPECT_EQ(canvas.at(15, 177), BORDER) << "the card above shows its top edge 11 rows up";
    // Right: the same places, the box cut at row 207 with the rank and symbol whole.
    EXPECT_EQ(canvas.at(99, 188), BORDER);
    // Column 4 starts at x 89, so 99 is inside its card. Only 20 of the 30 rows fit above the
    // limit, and the bottom edge is drawn at 207 rather than left off.
    EXPECT_EQ(canvas.at(99, 206), COLOR_CARD_FACE);
    EXPECT_EQ(canvas.at(99, 207), BORDER);
    EXPECT_EQ(canvas.at(99, 208), TABLE);
    EXPECT_EQ(canvas.at(91, 207), BORDER) << "the cut box keeps its rounded corners";
    // The corner pixel stays table while the left edge is still there three rows higher, so the
    // cut box is closed with a rounding of its own.
    EXPECT_EQ(canvas.at(89, 207), TABLE);
    EXPECT_EQ(canvas.at(89, 204), BORDER);
    // The 13th card is the ace of spades (king downwards, suits in turn).
    EXPECT_TRUE(glyphAt(canvas.surface, boldFont(), 'A', 90, 190, COLOR_BLACK));
    // The rank starts one pixel in and two down from the card's corner (89, 188), the suit symbol
    // ten pixels further right.
    EXPECT_TRUE(glyphAt(canvas.surface, boldFont(), CH_SPADE, 100, 190, COLOR_BLACK));
}

TEST_F(BoardView, CoveredCardsLookAsIfEveryCardWereDrawnWhole)
{
    // The longest columns there can be, a short one, and one of 13 on each side.
    const int32_t lengths[rules::kColumns] = {19, 13, 7, 0, 18, 13, 1, 12};
    // A left column is dealt seven cards; if the last is a king, twelve more can run down on it to
    // the ace, which makes 19. A right column starts with six, which makes 18.
    for (int32_t i = 0; i < rules::kColumns; ++i) fillColumn(i, lengths[i]);
    Canvas drawnByBoard;
    drawColumns(game(), drawnByBoard.surface);

    Canvas drawnCardByCard;
    for (int32_t i = 0; i < rules::kColumns; ++i) {
        const int32_t n = lengths[i];
        const int32_t x = 5 + 21 * i;
        // The board outlines an empty column, so the reference picture needs the outline as well.
        if (n == 0) VWRoundRectangle(drawnCardByCard.surface, x, 56, x + 19, 85, 3, BOX_OUTLINE, SLOT, TABLE);
        for (int32_t j = 0; j < n; ++j) {
            // Cards are drawn whole from the top of the column downwards, each over the one
            // before, with the spacing for the full length and the bottom limit of that side.
            // However the board draws its covered cards, it has to end with these same pixels.
            face(state().table.columns[i].cards[j])
                .draw(drawnCardByCard.surface, game().view.theme(), x, 56 + j * columnSpacing(n, i < 4), 176,
                      i < 4 ? 217 : 207);
        }
    }
    EXPECT_TRUE(drawnByBoard.sameAs(drawnCardByCard));
}

TEST_F(BoardView, CursorOnAFreeCellFramesItsCard)
{
    state().table.freeCells[1] = rules::cardCode(4, SUIT_HEARTS);
    // The picture without the cursor has to be taken first; the cursor is then placed and the same
    // table drawn again.
    Canvas without;
    drawCells(game(), without.surface);
    state().cursor.row = 0;
    state().cursor.column = 1;
    Canvas with;
    drawCells(game(), with.surface);
    // The frame begins two pixels left of and above the cell: free cell 1 is at (23, 23).
    expectCursorFrame(with, without, 21, 21);
    EXPECT_EQ(with.at(33, 40), COLOR_CARD_FACE) << "the card shows inside the frame";
}

TEST_F(BoardView, CursorOnAHomeCellFramesIt)
{
    Canvas without;
    drawCells(game(), without.surface);
    state().cursor.row = 0;
    // In row 0 columns 0 to 3 are the free cells and 4 to 7 the home cells, so 6 is the third home
    // cell, at x 133. Its frame starts at 21 * 6 + 5 = 131.
    state().cursor.column = 6;
    Canvas with;
    drawCells(game(), with.surface);
    expectCursorFrame(with, without, 21 * 6 + 5, 21);
}

TEST_F(BoardView, CursorOnAColumnWithCardsIsAHaloRing)
{
    fillColumn(2, 7);
    state().cursor.row = 1;
    state().cursor.column = 2;
    Canvas canvas;
    drawAll(game(), canvas.surface);
    // The ring goes round the last card only. Seven cards are 13 apart, so that card's top is at
    // 56 + 13 * 6 = 134.
    const int32_t y = 56 + 13 * 6;
    EXPECT_EQ(canvas.at(45, y + 15), HIGHLIGHT);
    EXPECT_EQ(canvas.at(46, y + 15), HIGHLIGHT);
    // The card covers x 47 to 66, and the ring is two pixels wide: 45 and 46 on the left, up to 68
    // on the right, and down to y + 31 below the card's last row, y + 29.
    EXPECT_EQ(canvas.at(68, y + 15), HIGHLIGHT);
    EXPECT_EQ(canvas.at(57, y + 31), HIGHLIGHT);
    EXPECT_EQ(canvas.at(47, y + 15), BORDER);
    EXPECT_EQ(canvas.at(57, y + 20), COLOR_CARD_FACE) << "the card itself is not inverted";
    // The flag lives on the card face kept by the view, so one left set would show in later
    // drawings.
    EXPECT_EQ(face(state().table.columns[2].cards[6]).highlighted, 0);
}

TEST_F(BoardView, CursorOnAnEmptyColumnIsTheFrame)
{
    Canvas without;
    drawAll(game(), without.surface);
    state().cursor.row = 1;
    state().cursor.column = 3;
    Canvas with;
    drawAll(game(), with.surface);
    // Column 3 starts at (68, 56), and the frame again lies two pixels outside it.
    expectCursorFrame(with, without, 66, 54);
}

TEST_F(BoardView, SelectionShowsTheCardInvertedAndWinsOverTheCursor)
{
    fillColumn(5, 6);
    state().table.freeCells[0] = rules::cardCode(0, SUIT_CLUBS);
    state().cursor.row = 1;
    state().cursor.column = 5;
    // Cursor and selection are on the same column here; the face must come out inverted, which the
    // cursor alone does not do.
    state().selection.row = 1;
    state().selection.column = 5;
    Canvas canvas;
    drawAll(game(), canvas.surface);
    const int32_t y = 56 + 13 * 5;
    // The last of six cards is at 56 + 13 * 5 = 121 in the column at x 110, so this pixel is plain
    // face, black once inverted. The pixel at x 109 belongs to the halo.
    EXPECT_EQ(canvas.at(120, y + 20), COLOR_BLACK);
    EXPECT_EQ(canvas.at(109, y + 15), HIGHLIGHT);
    EXPECT_EQ(canvas.at(12, 40), COLOR_CARD_FACE) << "the free cell is not selected";

    // The selection moves to the free cell while the cursor stays on column 5, whose card must go
    // back to its normal face.
    state().selection.row = 0;
    state().selection.column = 0;
    // The canvas is used again, so pixels of the previous drawing would otherwise count in the
    // checks below.
    canvas.clear();
    drawAll(game(), canvas.surface);
    EXPECT_EQ(canvas.at(12, 40), COLOR_BLACK);
    EXPECT_EQ(canvas.at(0, 40), HIGHLIGHT);
    EXPECT_EQ(canvas.at(120, y + 20), COLOR_CARD_FACE);
    // Drawing the selected card inverted must not leave the shared face marked.
    EXPECT_EQ(face(state().table.freeCells[0]).highlighted, 0);

    // The selection still points at free cell 0, now without a card to invert or surround.
    state().table.freeCells[0] = rules::NO_CARD;
    canvas.clear();
    drawAll(game(), canvas.surface);
    EXPECT_EQ(canvas.at(0, 40), TABLE) << "an empty selected free cell shows nothing";
}

TEST_F(BoardView, LightTablesTakeTheLightBanner)
{
    const Surface& sheet = game().view.imageSheet;
    for (int32_t theme = 0; theme < THEME_COUNT; ++theme) {
        game().view.currentTheme = theme;
        Canvas canvas;
        drawTable(game(), canvas.surface);
        // Themes 2 and 7 take the banner at x 103 of the sheet, the others the one at x 0. Both
        // are 101 by 19 pixels and land at (38, 1).
        const int32_t sheetX = theme == 2 || theme == 7 ? 103 : 0;
        const Pixel table = game().view.theme()->tableColor;
        for (int32_t r = 0; r < 19; ++r) {
            for (int32_t c = 0; c < 101; ++c) {
                const Pixel art = sheet.pixels[(109 + r) * sheet.width + sheetX + c];
                // Key pixels of the art let the table colour through, so the expected colour
                // changes with the theme even where the art is the same.
                ASSERT_EQ(canvas.at(38 + c, 1 + r), art == SHEET_KEY ? table : art) << "theme " << theme;
            }
        }
        // A 6 by 6 picture between the free and home cells comes from the same place on the sheet
        // for every theme.
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t c = 0; c < 6; ++c) {
                const Pixel art = sheet.pixels[(56 + r) * sheet.width + 10 + c];
                ASSERT_EQ(canvas.at(85 + c, 37 + r), art == SHEET_KEY ? table : art) << "theme " << theme;
            }
        }
    }
}

TEST_F(BoardView, GameNumberIsRightAlignedInTheTextColour)
{
    controller().state.gameNumber = 1234;
    game().view.currentTheme = 2;  // black text on white
    Canvas canvas;
    drawTable(game(), canvas.surface);
    const BitmapFont& font = smallFont();
    // The text ends at x 173, so the last digit starts its own width to the left of it and the G
    // the width of the whole text. A longer number moves the start, not the end.
    EXPECT_TRUE(glyphAt(canvas.surface, font, '4', 173 - textWidth(font, "4"), 210, COLOR_BLACK));
    EXPECT_TRUE(glyphAt(canvas.surface, font, 'G', 173 - textWidth(font, "Game 1234"), 210, COLOR_BLACK));
    // The three columns right of the text stay clear.
    for (int32_t y = 200; y < 220; ++y) {
        for (int32_t x = 173; x < 176; ++x) EXPECT_EQ(canvas.at(x, y), COLOR_WHITE) << x << ", " << y;
    }
}

// --- the deal ------------------------------------------------------------------------------------

TEST_F(BoardView, DealLandsFiftyTwoCardsThenEndsOnTheNextCall)
{
    // Speed 0 gives no animation steps, so the cards land without a flight.
    testing_support::dealGame(1234, 0);
    controller().screenState = Dealing;
    Canvas canvas;
    // The call with true starts the deal and lands the first card; each later one lands one more
    // and returns how many are down.
    EXPECT_EQ(drawDeal(game(), canvas.surface, true), 1);
    for (int32_t k = 2; k <= 52; ++k) ASSERT_EQ(drawDeal(game(), canvas.surface, false), k);
    EXPECT_EQ(controller().screenState, Dealing);

    Canvas untouched;
    // The 53rd call finds all 52 cards down. It returns 52 again, and only now does the screen
    // change from Dealing to Playing.
    EXPECT_EQ(drawDeal(game(), untouched.surface, false), 52);
    EXPECT_EQ(controller().screenState, Playing);
    EXPECT_TRUE(untouched.sameAs(Canvas())) << "the last call draws nothing";
}

TEST_F(BoardView, FirstDealFrameFliesCardZeroToBelowItsRow)
{
    testing_support::dealGame(1234, 4);  // 12 steps: each dealt card flies in 12 / 8 + 1 = 2
    controller().screenState = Dealing;
    Canvas canvas;
    const os::DWORD start = os::GetTickCount();
    EXPECT_EQ(drawDeal(game(), canvas.surface, true), 1);
    // Two flight steps make three positions, counting the start. The exact 48 ms hold only while
    // nothing but the animation's waits moves the clock.
    EXPECT_EQ(os::GetTickCount() - start, 3u * 16u) << "three positions of at least 16 ms";

    // The card rests at (5, 64), eight pixels below its row; the columns are not outlined yet.
    EXPECT_EQ(canvas.at(15, 64), BORDER);
    EXPECT_EQ(canvas.at(15, 63), TABLE);
    EXPECT_EQ(canvas.at(15, 84), COLOR_CARD_FACE);
    // 64 + 29 = 93 is the last row of the card.
    EXPECT_EQ(canvas.at(15, 93), BORDER);
    EXPECT_EQ(canvas.at(15, 94), TABLE);
    // Inside column 1, which has no card yet.
    EXPECT_EQ(canvas.at(36, 70), TABLE);
    // The deck at (5, 185), put back whole where the flight began.
    const CardTheme& theme = *game().view.theme();
    // Compares only the inside of the card back, away from the border and the rounded corners. A
    // row of the back's pixels is 162 long, and backX picks this theme's part of it.
    for (int32_t r = 2; r < 26; ++r) {
        for (int32_t c = 2; c < 16; ++c) {
            ASSERT_EQ(canvas.at(6 + c, 186 + r), theme.backPixels[r * 162 + theme.backX + c]) << c << ", " << r;
        }
    }
    EXPECT_EQ(canvas.at(5, 200), BORDER);
    expectEmptySlot(canvas, 2, 23);
    expectEmptySlot(canvas, 154, 23);
    // The deal is left after one card, so the shared controller is taken out of Dealing by hand.
    controller().screenState = Playing;
}

TEST_F(BoardView, DealFrameWithEightCardsDownShowsTheFirstRow)
{
    testing_support::dealGame(1234, 10);  // 4 steps: one flight step, two positions
    controller().screenState = Dealing;
    // Stands in for eight earlier calls. The call below passes false, so it carries on from here
    // and lands card 8, the ninth.
    game().view.dealtCount = 8;
    Canvas canvas;
    EXPECT_EQ(drawDeal(game(), canvas.surface, false), 9);
    for (int32_t i = 0; i < 8; ++i) {
        // All eight first cards must be at their final row 56, no longer eight pixels below it as
        // in the frame that landed them.
        EXPECT_EQ(canvas.at(15 + 21 * i, 56), BORDER) << i;
        EXPECT_EQ(canvas.at(15 + 21 * i, 55), TABLE) << i;
    }
    // Card 8 has flown to (5, 77) over card 0; the second row is still empty.
    EXPECT_EQ(canvas.at(15, 77), BORDER);
    // The second row belongs at 56 + 13 = 69 and the flight ends eight pixels below, at 77, so the
    // card's last row is 106.
    EXPECT_EQ(canvas.at(15, 106), BORDER);
    EXPECT_EQ(canvas.at(15, 107), TABLE);
    // Column 1's only card ends at row 85, so this is table.
    EXPECT_EQ(canvas.at(36, 100), TABLE);
    // Card 8 goes to column 0 (8 % 8) as its second card (8 / 8 = 1).
    const Card& eighth = face(state().table.columns[0].cards[1]);
    // Indexed by rank, which counts from 0 for the ace to 12 for the king; rank 9 is the ten.
    const char glyphs[] = {'A', '2', '3', '4', '5', '6', '7', '8', '9', CH_TEN, 'J', 'Q', 'K'};
    // The ace, ten and king start one pixel in from the card's edge, the other ranks two.
    const int32_t offset = eighth.rank == RANK_ACE || eighth.rank == 9 || eighth.rank == RANK_KING ? 1 : 2;
    const Pixel ink = isRed(eighth.suit) ? COLOR_RED : COLOR_BLACK;
    EXPECT_TRUE(glyphAt(canvas.surface, boldFont(), glyphs[eighth.rank], 5 + offset, 79, ink));
    controller().screenState = Playing;
}

}  // namespace
