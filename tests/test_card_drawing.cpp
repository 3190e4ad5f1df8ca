// SPDX-License-Identifier: GPL-3.0-or-later
// Card faces and card backs: the exact pixels of the box, the halo, the glyph places and the limits.
#include <gtest/gtest.h>

#include "cards/Card.h"
#include "gfx/BitmapFont.h"
#include "gfx/CardTheme.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "PixelChecks.h"
#include "TestBackend.h"

namespace {

using testing_support::Canvas;
using testing_support::CANVAS_BACKGROUND;
using testing_support::glyphAt;

// Draws cards and card backs on a canvas in memory and checks single pixels, whole glyphs or the
// whole canvas. Each test gets a fresh fixture with its own canvas and theme, but the font is held
// by reference, so a change to it outlasts the test. The fixture notes the number of error boxes
// when it is built and compares it in TearDown, so an unexpected report fails the test. The card
// back tests extend this fixture with a numbered strip of pixels. A card at (X, Y) covers x 40 to
// 59 and y 40 to 69.
constexpr int32_t X = 40;
constexpr int32_t Y = 40;

// Theme 0, "Standard 1": navy table, blue border, yellow highlight.
struct StandardTheme : CardTheme {
    // The last four numbers agree with the strip in CardBackDrawing: one back is 18 by 28 pixels,
    // the row of backs 162 by 28.
    StandardTheme() : CardTheme(0, 0, 18, 28, 162, 28)
    {
        tableColor = 0x0010;
        borderColor = 0x001F;
        highlightColor = 0xFFE0;
        textColor = 0xFFFF;
        slotColor = 0xFFFF;
    }
};

class CardDrawing : public ::testing::Test {
protected:
    void SetUp() override { testing_support::testBackend(); }
    void TearDown() override { EXPECT_EQ(testing_support::systemBoxCount(), boxesBefore) << "an error was reported"; }

    Canvas canvas;
    StandardTheme theme;
    BitmapFont& font = boldFont();
    // Read when the fixture is built, before SetUp. A test that expects a report must raise it by
    // one, or TearDown fails.
    size_t boxesBefore = testing_support::systemBoxCount();
};

TEST_F(CardDrawing, AceOfSpadesInThemeZero)
{
    Card ace(RANK_ACE, SUIT_SPADES, &font);
    ace.draw(canvas.surface, &theme, X, Y, 0, 0);

    EXPECT_EQ(canvas.at(X + 10, Y + 20), COLOR_CARD_FACE);
    // A radius-3 box: the top edge starts two pixels in, the sides run straight from the third row.
    EXPECT_EQ(canvas.at(X + 2, Y), 0x001F);
    EXPECT_EQ(canvas.at(X + 17, Y), 0x001F);
    EXPECT_EQ(canvas.at(X + 1, Y), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(X + 1, Y + 1), 0x001F);
    EXPECT_EQ(canvas.at(X, Y + 15), 0x001F);
    EXPECT_EQ(canvas.at(X + 19, Y + 15), 0x001F);
    EXPECT_EQ(canvas.at(X + 10, Y + 29), 0x001F);
    EXPECT_EQ(canvas.at(X + 10, Y + 30), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(X + 20, Y + 15), CANVAS_BACKGROUND);

    EXPECT_TRUE(glyphAt(canvas.surface, font, 'A', X + 1, Y + 2, COLOR_BLACK));
    // The spade is right-aligned at x + 18: its 7-pixel glyph covers x + 11 ... x + 17.
    EXPECT_TRUE(glyphAt(canvas.surface, font, CH_SPADE, X + 11, Y + 2, COLOR_BLACK));
    // The symbol ends at x + 17 and the border stands at x + 19, so this one column between them
    // must stay plain face.
    for (int32_t row = Y + 2; row < Y + 13; ++row) EXPECT_EQ(canvas.at(X + 18, row), COLOR_CARD_FACE) << row;
}

TEST_F(CardDrawing, HighlightedKingOfHeartsIsInvertedInsideItsHalo)
{
    Card king(RANK_KING, SUIT_HEARTS, &font);
    king.highlighted = 1;
    king.draw(canvas.surface, &theme, X, Y, 0, 0);

    // Highlighting turns the face black. The border keeps the theme's colour, and red labels stay
    // red.
    EXPECT_EQ(canvas.at(X + 10, Y + 20), COLOR_BLACK);
    EXPECT_EQ(canvas.at(X, Y + 15), 0x001F);
    // The halo: two pixels all round, rounded with radius 4.
    for (Pixel p : {canvas.at(X - 2, Y + 15), canvas.at(X - 1, Y + 15), canvas.at(X + 20, Y + 15),
                    canvas.at(X + 21, Y + 15), canvas.at(X + 10, Y - 2), canvas.at(X + 10, Y + 31)}) {
        EXPECT_EQ(p, 0xFFE0);
    }
    EXPECT_EQ(canvas.at(X - 3, Y + 15), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(X + 22, Y + 15), CANVAS_BACKGROUND);
    // The corner of the halo's bounding square stays background, which a halo with square corners
    // would fail.
    EXPECT_EQ(canvas.at(X - 2, Y - 2), CANVAS_BACKGROUND);
    EXPECT_TRUE(glyphAt(canvas.surface, font, 'K', X + 1, Y + 2, COLOR_RED));
    EXPECT_TRUE(glyphAt(canvas.surface, font, CH_HEART, X + 11, Y + 2, COLOR_RED));
    EXPECT_EQ(king.highlighted, 1) << "the card keeps its flag";
}

TEST_F(CardDrawing, HighlightedSevenOfClubsHasWhiteText)
{
    // Ranks count from 0, so rank 6 is the seven.
    Card seven(6, SUIT_CLUBS, &font);
    seven.highlighted = 1;
    seven.draw(canvas.surface, &theme, X, Y, 0, 0);
    EXPECT_EQ(canvas.at(X + 10, Y + 20), COLOR_BLACK);
    // On the black face a black suit could not be seen, so its labels turn white.
    EXPECT_TRUE(glyphAt(canvas.surface, font, '7', X + 2, Y + 2, COLOR_WHITE));
    EXPECT_TRUE(glyphAt(canvas.surface, font, CH_CLUB, X + 11, Y + 2, COLOR_WHITE));
}

TEST_F(CardDrawing, EveryRankStandsAtItsOwnOffset)
{
    struct RankCase {
        int32_t rank;
        char glyph;
        int32_t offset;
    };
    // The ace, the ten and the king start one pixel from the card's left edge, the other ranks
    // two.
    const RankCase cases[] = {
        {0, 'A', 1}, {1, '2', 2}, {2, '3', 2}, {3, '4', 2}, {4, '5', 2}, {5, '6', 2},  {6, '7', 2},
        {7, '8', 2}, {8, '9', 2}, {9, CH_TEN, 1}, {10, 'J', 2}, {11, 'Q', 2}, {12, 'K', 1},
    };
    for (const RankCase& c : cases) {
        // A new canvas for each rank, so that no pixel of the previous card can help or spoil the
        // comparison.
        Canvas fresh;
        Card card(c.rank, SUIT_DIAMONDS, &font);
        card.draw(fresh.surface, &theme, X, Y, 0, 0);
        EXPECT_TRUE(glyphAt(fresh.surface, font, c.glyph, X + c.offset, Y + 2, COLOR_RED)) << "rank " << c.rank;
        EXPECT_TRUE(glyphAt(fresh.surface, font, CH_DIAMOND, X + 11, Y + 2, COLOR_RED)) << "rank " << c.rank;
    }
}

// Every plain face, drawn twice over (it is copied from a stamp after the first time), is exactly
// the radius-3 box with the rank and the suit symbol in the bold font, whatever lies around it.
TEST_F(CardDrawing, EveryPlainFaceIsTheBoxWithItsTwoLabels)
{
    const char ranks[] = {'A', '2', '3', '4', '5', '6', '7', '8', '9', CH_TEN, 'J', 'Q', 'K'};
    // Indexed by suit number. This order, with hearts before clubs, is not the order in which a
    // deck lays out its suits.
    const char suits[] = {CH_SPADE, CH_HEART, CH_CLUB, CH_DIAMOND};
    // Two backgrounds show whether the pixels outside the rounded corners are left alone: a copy
    // that brought its own corner pixels along could match one background but not both.
    for (Pixel background : {Pixel{0x0000}, Pixel{0xFFFF}}) {
        for (int32_t suit = 0; suit < 4; ++suit) {
            for (int32_t rank = 0; rank <= RANK_KING; ++rank) {
                Canvas expected(background);
                VWRoundRectangle(expected.surface, X, Y, X + 19, Y + 29, 3, BOX_FRAMED, 0x001F, COLOR_CARD_FACE);
                // The expected picture is drawn with the same font object as the card, so ink and
                // transparency are set here for each face before its labels are drawn.
                font.inkColor = isRed(suit) ? COLOR_RED : COLOR_BLACK;
                font.transparent = true;
                const char rankText[2] = {ranks[rank], 0};
                const char suitText[2] = {suits[suit], 0};
                // The same three ranks as in the offset table above: ace, ten and king.
                const bool wide = rank == 0 || rank == 9 || rank == 12;
                drawText(font, expected.surface, X + (wide ? 1 : 2), Y + 2, rankText, ALIGN_LEFT);
                // The right edge given is exclusive: a 7-pixel symbol aligned at X + 18 covers X +
                // 11 to X + 17.
                drawText(font, expected.surface, X + 18, Y + 2, suitText, ALIGN_RIGHT);

                Card card(rank, suit, &font);
                for (int32_t time = 0; time < 2; ++time) {
                    Canvas drawn(background);
                    card.draw(drawn.surface, &theme, X, Y, 0, 0);
                    ASSERT_TRUE(drawn.sameAs(expected)) << "rank " << rank << " suit " << suit << " drawing " << time;
                }
            }
        }
    }
    font.inkColor = COLOR_WHITE;
}

TEST_F(CardDrawing, WithoutAThemeTheBorderIsBlackAndTheHaloWhite)
{
    Card queen(11, SUIT_SPADES, &font);
    queen.highlighted = 1;
    // With no theme there are no colours to take, so the fixed ones apply: black border, white
    // halo.
    queen.draw(canvas.surface, nullptr, X, Y, 0, 0);
    EXPECT_EQ(canvas.at(X - 1, Y + 15), COLOR_WHITE);
    EXPECT_EQ(canvas.at(X, Y + 15), COLOR_BLACK);
    EXPECT_TRUE(glyphAt(canvas.surface, font, 'Q', X + 2, Y + 2, COLOR_WHITE));
}

TEST_F(CardDrawing, TheJokerHasAFaceButNoLabels)
{
    Card joker(13, SUIT_JOKER, &font);
    joker.draw(canvas.surface, &theme, X, Y, 0, 0);
    for (int32_t y = Y + 1; y < Y + 29; ++y) {
        for (int32_t x = X + 1; x < X + 19; ++x) {
            // The border colour is allowed too, because the rounded corners put border pixels
            // inside this rectangle, for example at (X + 1, Y + 1). A black or red label pixel
            // would fail.
            if (canvas.at(x, y) != COLOR_CARD_FACE && canvas.at(x, y) != 0x001F) ADD_FAILURE() << x << ", " << y;
        }
    }
}

TEST_F(CardDrawing, LimitsCutTheBoxesButNotTheGlyphs)
{
    // One card low enough that its glyphs reach below the bottom limit, one whose symbol passes the
    // right limit.
    Card eight(7, SUIT_HEARTS, &font);
    eight.highlighted = 1;
    // The last two arguments are the right and the bottom limit, and 0 means no limit. Uncut, the
    // face would end at 200 + 29 = 229; here it ends at 207 and the halo at 209, while the labels
    // still start at row 202 and are drawn whole.
    eight.draw(canvas.surface, &theme, 40, 200, 0, 207);
    EXPECT_EQ(canvas.at(50, 207), 0x001F) << "the face ends at the bottom limit";
    EXPECT_EQ(canvas.at(50, 209), 0xFFE0) << "the halo two rows further";
    EXPECT_EQ(canvas.at(50, 210), CANVAS_BACKGROUND);
    EXPECT_TRUE(glyphAt(canvas.surface, font, '8', 42, 202, COLOR_RED));
    EXPECT_TRUE(glyphAt(canvas.surface, font, CH_HEART, 51, 202, COLOR_RED));

    // Uncut, the face would end at x = 159. The symbol starts at 140 + 11 = 151, one pixel past
    // the limit, and is still complete. This card lies clear of the first one, so both can share
    // the canvas.
    eight.draw(canvas.surface, &theme, 140, 40, 150, 0);
    EXPECT_EQ(canvas.at(150, 55), 0x001F) << "the face ends at the right limit";
    EXPECT_EQ(canvas.at(152, 55), 0xFFE0);
    EXPECT_EQ(canvas.at(153, 55), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(145, 69), 0x001F) << "the bottom edge is not cut";
    EXPECT_TRUE(glyphAt(canvas.surface, font, CH_HEART, 151, 42, COLOR_RED));
}

TEST_F(CardDrawing, CardFontKeepsItsInkAndTransparency)
{
    // Values that the card itself does not use, so a draw that left its own settings in the font
    // would show.
    font.inkColor = 0x1111;
    font.transparent = false;
    Card ace(RANK_ACE, SUIT_HEARTS, &font);
    ace.draw(canvas.surface, &theme, X, Y, 0, 0);
    EXPECT_EQ(font.inkColor, 0x1111);
    EXPECT_FALSE(font.transparent);
    // The labels were drawn transparent: the face shows between the strokes.
    EXPECT_TRUE(glyphAt(canvas.surface, font, 'A', X + 1, Y + 2, COLOR_RED));
    // The top left pixel of the A's cell is not part of the letter, so an opaque label would have
    // covered the face here.
    EXPECT_EQ(canvas.at(X + 1, Y + 2), COLOR_CARD_FACE);
    font.transparent = true;
}

// --- card backs ----------------------------------------------------------------------------------

class CardBackDrawing : public CardDrawing {
protected:
    CardBackDrawing()
    {
        // There are 162 * 28 = 4536 pixels, fewer than 0x8000, so each gets a value of its own.
        // None equals the border or the highlight colour, so a picture pixel cannot be mistaken
        // for either.
        for (int32_t i = 0; i < 162 * 28; ++i) strip[i] = static_cast<Pixel>(0x8000 | i);
        theme.backPixels = strip;
        theme.backX = 36;  // the third back of the strip
    }
    // Column and row count within the chosen back: column 9, row 14 is element 14 * 162 + 36 + 9 =
    // 2313, with the value 0x8909.
    Pixel stripAt(int32_t column, int32_t row) const { return strip[row * 162 + 36 + column]; }

    // The theme is given a pointer to this array, which lives as long as the fixture.
    Pixel strip[162 * 28];
};

TEST_F(CardBackDrawing, CopiesThePictureInsideTheOutline)
{
    theme.drawBack(canvas.surface, X, Y, false);
    // The picture starts one pixel inside the card, at (X + 1, Y + 1). Two pixels are left out on
    // every side because the rounded corners of the outline cover some of them.
    for (int32_t r = 2; r < 26; ++r) {
        for (int32_t c = 2; c < 16; ++c) ASSERT_EQ(canvas.at(X + 1 + c, Y + 1 + r), stripAt(c, r)) << c << ", " << r;
    }
    // The picture reaches the outline: its edge columns and rows show wherever the outline is not.
    EXPECT_EQ(canvas.at(X + 1, Y + 3), stripAt(0, 2));
    EXPECT_EQ(canvas.at(X + 18, Y + 3), stripAt(17, 2));
    EXPECT_EQ(canvas.at(X + 3, Y + 1), stripAt(2, 0));
    EXPECT_EQ(canvas.at(X + 10, Y + 28), stripAt(9, 27));
    // The radius-4 outline from (x, y) to (x + 19, y + 29) in the border colour.
    EXPECT_EQ(canvas.at(X, Y + 15), 0x001F);
    EXPECT_EQ(canvas.at(X + 19, Y + 15), 0x001F);
    // With radius 4 the top edge starts at X + 3, one pixel later than on the radius-3 face.
    EXPECT_EQ(canvas.at(X + 3, Y), 0x001F);
    EXPECT_EQ(canvas.at(X + 2, Y), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(X + 10, Y + 29), 0x001F);
    // This would be the picture's first pixel, so the outline has to win over the picture here.
    EXPECT_EQ(canvas.at(X + 1, Y + 1), 0x001F);
    EXPECT_EQ(canvas.at(X + 20, Y + 15), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(X + 10, Y + 30), CANVAS_BACKGROUND);
}

TEST_F(CardBackDrawing, HighlightedBackHasAHalo)
{
    theme.drawBack(canvas.surface, X, Y, true);
    EXPECT_EQ(canvas.at(X - 2, Y + 15), 0xFFE0);
    EXPECT_EQ(canvas.at(X + 21, Y + 15), 0xFFE0);
    EXPECT_EQ(canvas.at(X + 10, Y - 2), 0xFFE0);
    EXPECT_EQ(canvas.at(X + 10, Y + 31), 0xFFE0);
    EXPECT_EQ(canvas.at(X + 22, Y + 15), CANVAS_BACKGROUND);
    EXPECT_EQ(canvas.at(X + 10, Y + 32), CANVAS_BACKGROUND);
    // Unlike a face, a highlighted back is not inverted: the picture keeps its pixels.
    EXPECT_EQ(canvas.at(X + 10, Y + 15), stripAt(9, 14));
}

TEST_F(CardBackDrawing, WithoutAStripNothingIsDrawnAndTheFaultIsReported)
{
    theme.backPixels = nullptr;
    // Highlighted on purpose: without a picture not even the halo may appear.
    theme.drawBack(canvas.surface, X, Y, true);
    EXPECT_TRUE(canvas.sameAs(Canvas()));
    EXPECT_EQ(testing_support::lastSystemBoxText(), "CardTheme: no cardBack!");
    // The report was expected, so it is added to the starting count. A second one would still fail
    // TearDown.
    ++boxesBefore;
}

}  // namespace
