// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the bitmap fonts: widths, the pixels drawText writes (and never outside the surface), and
// the line breaks of wrapText on the game's own texts and on the awkward ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TestBackend.h"
#include "gfx/Text.h"
#include "screens/RulesText.h"

namespace {

// Draws short texts into small pixel buffers and checks them pixel by pixel against boxes worked
// out by hand, the font's own glyph bits or the same text drawn elsewhere. Each Canvas starts in
// one known value, so a pixel written in another colour shows. paint has to run before drawText,
// because ink, background and transparency are read from the font and are not arguments. The
// wrapping tests go through wrapped, which copies the lines out and hands the list back, so that
// they compare plain strings.
constexpr Pixel PAPER = 0x1234;
constexpr Pixel GUARD = 0xBEEF;
// INK and BACK must both differ from PAPER, or a painted pixel would count as untouched in
// changedExactly.
constexpr Pixel INK = 0xF81F;
constexpr Pixel BACK = 0x07E0;
// The band catches writes up to 64 pixels before or after the surface. A write past the right edge
// of a row lands in the next row instead, where only a comparison of the surface's pixels can find
// it.
constexpr int32_t GUARD_PIXELS = 64;

// A surface over its own pixels with a guard band before and after them, filled with PAPER.
struct Canvas {
    // The whole block is filled with GUARD first and its middle then set to PAPER: a 24 x 16
    // canvas has 384 + 128 = 512 pixels, of which the surface covers 64 ... 447.
    Canvas(int32_t width, int32_t height)
        : block(static_cast<size_t>(width * height + 2 * GUARD_PIXELS), GUARD),
          surface(block.data() + GUARD_PIXELS, width, height)
    {
        std::fill_n(surface.pixels, width * height, PAPER);
    }
    Pixel at(int32_t x, int32_t y) const { return surface.pixels[y * surface.width + x]; }
    bool guardsIntact() const
    {
        const auto intact = [](const Pixel* from) { return std::all_of(from, from + GUARD_PIXELS, [](Pixel p) { return p == GUARD; }); };
        return intact(block.data()) && intact(block.data() + block.size() - GUARD_PIXELS);
    }
    // Whether exactly the pixels of the box (inclusive) differ from PAPER.
    bool changedExactly(int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        for (int32_t y = 0; y < surface.height; ++y) {
            for (int32_t x = 0; x < surface.width; ++x) {
                // The edges belong to the box, and a pixel fails either way: untouched inside or
                // changed outside. The box -1, -1, -1, -1 holds no pixel of the surface, which
                // turns the check into "nothing was drawn".
                const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                if ((at(x, y) != PAPER) != inside) return false;
            }
        }
        return true;
    }
    // Compares as many pixels as this canvas has, so the other must have the same width and
    // height.
    bool samePixels(const Canvas& other) const
    {
        return std::equal(surface.pixels, surface.pixels + surface.width * surface.height, other.surface.pixels);
    }

    // Must stay declared before the surface, since members are initialised in this order and the
    // surface points into the block. Resizing the block later would leave that pointer dangling.
    std::vector<Pixel> block;
    Surface surface;
};

// Writes to the font object it is given, which is why the drawing tests make their own font
// instead of colouring the one smallFont() returns by reference.
void paint(BitmapFont& font, bool transparent)
{
    font.inkColor = INK;
    font.backColor = BACK;
    font.transparent = transparent;
}

// A glyph row keeps its leftmost column in the highest used bit: at width 6, column 0 is bit 5 and
// column 5 is bit 0. Column and row must lie within the glyph, as nothing is checked here.
bool inkAt(const BitmapFont& font, char c, int32_t column, int32_t row)
{
    const int16_t* glyph = font.glyphFor(c);
    return (glyph[row] >> (font.widthOf(glyph) - 1 - column) & 1) != 0;
}

// --- textWidth -----------------------------------------------------------------------------------

struct WidthCase {
    BitmapFont& (*font)();
    const char* text;
    int32_t width;
};

TEST(TextWidth, AddsTheGapForPrintableGlyphsOnly)
{
    // The literal with \xc8 is split because a hex escape takes in every hex digit that follows,
    // and the second 'A' is one. Its width is 9 + 0 + 9 = 18.
    const WidthCase cases[] = {
        {smallFont, "", 0},
        {smallFont, "A", 9},
        {smallFont, "Hi", 14},
        {boldFont, "\x0e", 9},       // CH_TEN: no gap
        {smallFont, "\x0a\x0d", 14},  // club and diamond, 7 each
        {smallFont, "{|}", 0},        // no glyphs
        {smallFont, "A\xc8" "A", 18},  // a byte from 128 up has no glyph
        {largeFont, "A ", 15},
    };
    for (const WidthCase& c : cases) EXPECT_EQ(textWidth(c.font(), c.text), c.width) << '"' << c.text << '"';
    EXPECT_EQ(textWidth(smallFont(), nullptr), 0);
}

// --- drawText ------------------------------------------------------------------------------------

TEST(DrawText, RightAlignedKEndsItsGapColumnJustLeftOfX)
{
    BoldFont font;
    paint(font, false);
    Canvas canvas(176, 20);
    drawText(font, canvas.surface, 100, 3, "K", ALIGN_RIGHT);
    // The K measures 8 + 1 = 9, so the text starts at 100 - 9 = 91. Eleven rows from 3 end at 13.
    EXPECT_TRUE(canvas.changedExactly(91, 3, 99, 13));  // the cell 91 ... 98 and the gap 99
    for (int32_t y = 3; y <= 13; ++y) EXPECT_EQ(canvas.at(99, y), BACK) << y;
    EXPECT_EQ(canvas.at(91, 4), INK);  // the serif of the K's stem

    Canvas transparent(176, 20);
    paint(font, true);
    drawText(font, transparent.surface, 100, 3, "K", ALIGN_RIGHT);
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 176; ++x) {
            // The range checks must come before inkAt: they keep the column in 0 ... 7 and the row
            // in 0 ... 10, outside which the shift or the array index would be invalid.
            const bool ink = x >= 91 && x <= 98 && y >= 3 && y <= 13 && inkAt(font, 'K', x - 91, y - 3);
            EXPECT_EQ(transparent.at(x, y), ink ? INK : PAPER) << x << "," << y;
        }
    }
}

TEST(DrawText, CentredTextThatWouldStartLeftOfTheSurfaceStartsAtZero)
{
    SmallFont font;
    paint(font, true);
    // With a width of 60, centring on 10 would start at -20 and right-aligning at 5 would start at
    // -55. Both are moved to 0, and the 80 columns then hold the text uncut.
    ASSERT_EQ(textWidth(font, "HHHHHH"), 60);
    Canvas centred(80, 12);
    Canvas left(80, 12);
    drawText(font, centred.surface, 10, 0, "HHHHHH", ALIGN_CENTER);
    drawText(font, left.surface, 0, 0, "HHHHHH", ALIGN_LEFT);
    EXPECT_TRUE(centred.samePixels(left));
    // Two blank canvases would also be equal, so this shows that something was drawn.
    EXPECT_EQ(centred.at(0, 1), INK);

    Canvas right(80, 12);
    drawText(font, right.surface, 5, 0, "HHHHHH", ALIGN_RIGHT);
    EXPECT_TRUE(right.samePixels(left));
}

TEST(DrawText, GlyphlessCharactersMoveThePenOnePixelAndSpecialsTheirWidthPlusOne)
{
    SmallFont font;
    paint(font, true);
    Canvas joined(60, 12);
    Canvas apart(60, 12);
    // The pen goes 0, 7, 8, 15, 23. It moves one pixel for '{' and 8 for the spade, although
    // textWidth counts nothing for '{' and no gap for a suit. The literal is split because 'c' is
    // a hex digit.
    drawText(font, joined.surface, 0, 0, "a{b\x0b" "c", ALIGN_LEFT);
    drawText(font, apart.surface, 0, 0, "a", ALIGN_LEFT);
    drawText(font, apart.surface, 8, 0, "b", ALIGN_LEFT);   // 'a' 6 + 1, then '{' 1
    drawText(font, apart.surface, 15, 0, "\x0b", ALIGN_LEFT);  // 'b' 6 + 1
    drawText(font, apart.surface, 23, 0, "c", ALIGN_LEFT);  // the spade 7 + 1
    EXPECT_TRUE(joined.samePixels(apart));
}

TEST(DrawText, OpaqueTextPaintsItsCellsAndGapsInTheTwoColours)
{
    SmallFont font;
    paint(font, false);
    Canvas canvas(30, 30);
    drawText(font, canvas.surface, 5, 5, "a", ALIGN_LEFT);
    EXPECT_TRUE(canvas.changedExactly(5, 5, 11, 15));  // 7 x 11
    for (int32_t row = 0; row < 11; ++row) {
        for (int32_t column = 0; column < 6; ++column) {
            EXPECT_EQ(canvas.at(5 + column, 5 + row), inkAt(font, 'a', column, row) ? INK : BACK);
        }
        EXPECT_EQ(canvas.at(11, 5 + row), BACK);
    }
}

struct ClipCase {
    const char* name;
    const char* text;
    int32_t x, y;
    bool transparent;
};

// Whatever the position, the surface shows exactly its window onto the text drawn whole, and the
// pixels around it are left alone.
TEST(DrawText, TextOverTheEdgesIsCutAtThemAndWritesNothingOutside)
{
    const ClipCase cases[] = {
        {"right", "WWW", 10, 3, true},      {"right opaque", "WWW", 10, 3, false},
        {"last column", "W", 23, 0, false}, {"bottom", "Wgj", 2, 10, false},
        {"below", "Wg", 2, 16, false},      {"top", "Wgj", 2, -5, false},
        {"above", "Wg", 2, -11, false},     {"corner", "\x0e\x0e\x0e", 15, 12, false},
        {"far above", "Wg", 2, -2000000000, false},
    };
    // The large canvas serves as the uncut original, so the margin must keep the text clear of its
    // edges: starts from -11 to 16 become rows 29 to 56 of 96.
    constexpr int32_t margin = 40;
    for (const ClipCase& c : cases) {
        LargeFont font;
        paint(font, c.transparent);
        Canvas small(24, 16);
        Canvas whole(24 + 2 * margin, 16 + 2 * margin);
        drawText(font, small.surface, c.x, c.y, c.text, ALIGN_LEFT);
        // Only "far above" is skipped here. The large canvas then stays PAPER, so the small one
        // must be untouched too.
        if (c.y > -margin) drawText(font, whole.surface, c.x + margin, c.y + margin, c.text, ALIGN_LEFT);
        EXPECT_TRUE(small.guardsIntact()) << c.name;
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 24; ++x) {
                ASSERT_EQ(small.at(x, y), whole.at(x + margin, y + margin)) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(DrawText, AStartRightOfTheSurfaceIsReportedAndDrawsNothing)
{
    testing_support::testBackend();
    SmallFont font;
    paint(font, false);
    Canvas canvas(24, 16);

    // The log may already hold boxes from elsewhere, so the test compares counts before and after.
    size_t before = testing_support::systemBoxCount();
    drawText(font, canvas.surface, 24, 0, "A", ALIGN_LEFT);  // at the width itself: no report
    EXPECT_EQ(testing_support::systemBoxCount(), before);

    drawText(font, canvas.surface, 25, 0, "A", ALIGN_LEFT);
    ASSERT_EQ(testing_support::systemBoxCount(), before + 1);
    EXPECT_EQ(os::systemBoxLog().back().caption, "ERROR!");
    EXPECT_EQ(testing_support::lastSystemBoxText(), "trying to write off of the screen");
    EXPECT_TRUE(canvas.changedExactly(-1, -1, -1, -1));
    EXPECT_TRUE(canvas.guardsIntact());

    drawText(font, canvas.surface, 5, 0, nullptr, ALIGN_LEFT);
    EXPECT_TRUE(canvas.changedExactly(-1, -1, -1, -1));
}

// --- wrapText ------------------------------------------------------------------------------------

std::vector<std::string> wrapped(const char* text, int32_t maxWidth, int32_t capacity = 13)
{
    // The strings are copied before the list is released, as its pointers may not be used
    // afterwards. The capacity does not limit the result: the rules give 52 lines with the default
    // of 13.
    GVector<char*>* lines = wrapText(text, maxWidth, smallFont(), capacity);
    std::vector<std::string> result(lines->storage, lines->storage + lines->iSize);
    releaseWrappedText(lines);
    return result;
}

// The lines are the text in order with one break character dropped between each two.
void expectLinesCoverText(const std::vector<std::string>& lines, const std::string& text)
{
    // Fits only texts in which a blank or newline is dropped at every break and none at the end;
    // "abc\n" or a word cut in two would fail. A failed ASSERT leaves this helper, not the calling
    // test.
    size_t position = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(text.compare(position, lines[i].size(), lines[i]), 0) << "line " << i;
        position += lines[i].size();
        if (i + 1 < lines.size()) {
            ASSERT_TRUE(text[position] == ' ' || text[position] == '\n') << "after line " << i;
            ++position;
        }
    }
    EXPECT_EQ(position, text.size());
}

TEST(WrapText, TheRulesMakeFiftyTwoLinesBrokenAtTheLastBlankInReach)
{
    const std::vector<std::string> lines = wrapped(kRulesText, 151);
    ASSERT_EQ(lines.size(), 52u);
    const std::vector<std::string> first(lines.begin(), lines.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::string>{"%%Goal:", "To move all the cards", "onto the 'homecells'.", "",
                                               "%%Deal:"}));
    EXPECT_EQ(lines[16], "destination for the cards. ");  // the second of two blanks was the break
    EXPECT_EQ(lines[17], "Only an ace can start a");
    EXPECT_EQ(lines.back(), "for shortcuts.)");
    // The limit is exclusive: a line that measures exactly 151 is already too wide. The last line
    // is not checked.
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LT(textWidth(smallFont(), lines[i].c_str()), 151) << i;
    expectLinesCoverText(lines, kRulesText);
}

TEST(WrapText, TheHelpMakesThirtyNineLinesStartingWithTwentySixEmptyOnes)
{
    const std::vector<std::string> lines = wrapped(kHelpText, 151, 130);
    ASSERT_EQ(lines.size(), 39u);
    // Each of these empty lines stands for one break character at the start of the text. The size
    // check above has to come first, as the range needs at least 26 lines.
    EXPECT_TRUE(std::all_of(lines.begin(), lines.begin() + 26, [](const std::string& l) { return l.empty(); }));
    EXPECT_EQ(lines[26], "%%Main Game Play");
    EXPECT_EQ(lines.back(), "BACK - previous menu");
    expectLinesCoverText(lines, kHelpText);
}

struct WrapCase {
    const char* name;
    const char* text;
    int32_t maxWidth;
    std::vector<std::string> lines;
};

TEST(WrapText, BreaksAtNewlinesAndCutsWordsThatCannotFit)
{
    // A line takes at least one character even if that alone reaches the limit, so limits of 5 and
    // 0 still get through the text. At 0 the blank becomes a line of its own. A newline at the end
    // adds no empty line after it.
    const WrapCase cases[] = {
        {"empty", "", 151, {}},
        {"no text", nullptr, 151, {}},
        {"one short word", "Freecell", 151, {"Freecell"}},
        {"empty line between", "a\n\nb", 151, {"a", "", "b"}},
        {"newline at the end", "abc\n", 151, {"abc"}},
        {"only a newline", "\n", 151, {""}},
        // 'W' counts 12: two make 24, a third would reach the limit of 30.
        {"long word", "WWWWWWWWWW", 30, {"WW", "WW", "WW", "WW", "WW"}},
        {"long word after a short one", "a WWWWW", 30, {"a", "WW", "WWW"}},
        {"character wider than the limit", "WW", 5, {"W", "W"}},
        {"no width at all", "ab c", 0, {"a", "b", " ", "c"}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrapped(c.text, c.maxWidth), c.lines) << c.name;
}

}  // namespace
