// SPDX-License-Identifier: GPL-3.0-or-later
// The three bitmap fonts: glyph widths, ink within each font's rows, the fixed example glyphs, and
// which codes have a glyph.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gfx/BitmapFont.h"

namespace {

// Checks the bitmap fonts against tables written out by hand. A glyph is a run of 16-bit row masks
// from the top down, and a glyph of width w keeps its ink in the lowest w bits. The rows of kFonts
// drive the EachFont tests, while the example glyphs are compared mask by mask. What ties
// characters to widths is position alone: codesInWidthOrder and expectedWidths build two lists in
// the same order, so a change to one needs the same change in the other. The remaining tests cover
// which codes have a glyph, and the shared font objects with their starting colours.
struct FontCase {
    const char* name;
    BitmapFont& (*font)();
    int32_t glyphHeight;
    int32_t capitalTop;       // first row of capitals, digits and ascenders
    int32_t bodyTop;          // first row of the lower-case body
    int32_t baseline;         // last row of capitals, digits and bodies
    int32_t descenderBottom;  // last row of descenders
    // Widths in code order: 'a' ... 'z', 'A' ... 'Z', 32 ... 64, 91 ... 96, '~', 10 ... 14.
    const char* lowerWidths;
    const char* upperWidths;
    const char* symbolWidths;
    const char* bracketWidths;
    int32_t tildeWidth;
    const char* specialWidths;
};

// Row numbers count from 0 at the top of the cell. In SmallFont, capitals fill rows 1 to 8,
// lower-case bodies begin at row 3 and tails may reach row 10, the last of its 11 rows.
const FontCase kFonts[] = {
    {"SmallFont", smallFont, 11, 1, 3, 8, 10,
     "6 6 5 6 5 5 6 7 3 3 6 3 11 7 5 6 6 5 4 4 7 7 9 6 7 4",
     "8 6 7 7 6 6 8 9 3 5 7 6 9 8 8 6 8 7 6 7 8 8 11 8 7 6",
     "2 1 3 7 5 8 7 1 4 4 5 5 2 5 2 4 5 3 6 6 6 6 6 6 6 6 2 2 5 5 5 4 9", "3 4 3 5 7 4", 6, "7 7 7 7 9"},
    {"BoldFont", boldFont, 11, 1, 3, 8, 10,
     "7 7 5 7 6 5 7 8 4 4 7 4 12 8 6 7 7 6 5 5 8 7 9 6 7 5",
     "9 7 7 8 7 7 8 9 4 6 8 7 10 9 8 7 8 8 6 8 8 9 13 8 8 7",
     "3 2 3 7 7 10 8 1 4 4 5 5 2 5 4 5 6 6 6 6 6 6 6 6 6 6 2 2 6 7 6 5 10", "4 5 4 7 8 4", 6, "7 7 7 7 9"},
    {"LargeFont", largeFont, 14, 1, 4, 10, 13,
     "7 8 7 8 7 6 8 9 4 4 9 4 14 9 8 8 8 6 6 5 9 8 11 8 8 6",
     "10 9 9 10 9 8 10 11 6 7 9 9 13 10 10 8 8 9 7 10 10 10 13 9 10 8",
     "3 2 5 8 7 10 9 2 5 5 6 7 2 5 2 6 7 6 7 7 7 7 7 7 7 7 2 2 6 7 6 6 13", "4 6 4 7 9 4", 7, "9 9 9 9 9"},
};

// Reads numbers parted by spaces as hexadecimal, so "1CF" gives 463. Leading zeros do not count,
// and reading stops at the end of the text or at the first thing that is not a number.
std::vector<int32_t> numbers(const char* text)
{
    std::istringstream in(text);
    std::vector<int32_t> values;
    for (int32_t value; in >> std::hex >> value;) values.push_back(value);
    return values;
}

// The same reading in base ten, for the width lists: "10" is ten here and would be sixteen in the
// function above.
std::vector<int32_t> decimals(const char* text)
{
    std::istringstream in(text);
    std::vector<int32_t> values;
    for (int32_t value; in >> value;) values.push_back(value);
    return values;
}

// Every character with a glyph, in the order of the width lists.
std::string codesInWidthOrder()
{
    std::string codes;
    for (char c = 'a'; c <= 'z'; ++c) codes += c;
    for (char c = 'A'; c <= 'Z'; ++c) codes += c;
    // This range is the codes 32 to 64, thirty-three characters, and the next is the six from 91
    // to 96. With 52 letters, the tilde and five special codes that makes 97, the number of widths
    // a font has to give.
    for (char c = ' '; c <= '@'; ++c) codes += c;
    for (char c = '['; c <= '`'; ++c) codes += c;
    codes += '~';
    for (char c = CH_CLUB; c <= CH_TEN; ++c) codes += c;
    return codes;
}

// Joins the lists of one font in the order of codesInWidthOrder. A number left out of a list would
// shift the widths after it onto the wrong characters.
std::vector<int32_t> expectedWidths(const FontCase& f)
{
    std::vector<int32_t> widths;
    for (const char* list : {f.lowerWidths, f.upperWidths, f.symbolWidths, f.bracketWidths}) {
        for (int32_t w : decimals(list)) widths.push_back(w);
    }
    widths.push_back(f.tildeWidth);
    for (int32_t w : decimals(f.specialWidths)) widths.push_back(w);
    return widths;
}

// The first and last row with ink, or (-1, -1) for a blank glyph.
std::pair<int32_t, int32_t> inkRows(const BitmapFont& font, const int16_t* glyph)
{
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t row = 0; row < font.glyphHeight; ++row) {
        if (glyph[row] == 0) continue;
        // Row 0 is a valid answer, so -1 marks that no ink has been met yet. For the small 'A' the
        // result is rows 1 and 8.
        if (first < 0) first = row;
        last = row;
    }
    return {first, last};
}

// The code is shown as a number because the suit characters lie in the control range and would not
// print.
std::string label(const FontCase& f, char c) { return std::string(f.name) + " code " + std::to_string(int(c)); }

class EachFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(EachFont, EveryGlyphHasTheWidthOfTheTable)
{
    const FontCase& f = GetParam();
    const BitmapFont& font = f.font();
    ASSERT_EQ(font.glyphHeight, f.glyphHeight);
    const std::string codes = codesInWidthOrder();
    const std::vector<int32_t> widths = expectedWidths(f);
    // The lists have to be equally long before they are walked together, or an index could run
    // past the end of the widths.
    ASSERT_EQ(codes.size(), widths.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        const int16_t* glyph = font.glyphFor(codes[i]);
        ASSERT_NE(glyph, nullptr) << label(f, codes[i]);
        EXPECT_EQ(font.widthOf(glyph), widths[i]) << label(f, codes[i]);
    }
}

TEST_P(EachFont, InkStaysInsideTheCellAndEveryVisibleCharacterHasSome)
{
    const FontCase& f = GetParam();
    const BitmapFont& font = f.font();
    for (char c : codesInWidthOrder()) {
        const int16_t* glyph = font.glyphFor(c);
        const int32_t width = font.widthOf(glyph);
        for (int32_t row = 0; row < font.glyphHeight; ++row) {
            // For a width of 6 the mask (1 << 6) - 1 is 63, and its complement keeps the bits from
            // 6 upwards, so anything left is ink beyond the glyph's width.
            EXPECT_EQ(glyph[row] & ~((1 << width) - 1), 0) << label(f, c) << " row " << row;
        }
        const bool blank = inkRows(font, glyph).first < 0;
        // The comparison works both ways: a space with ink fails, and so does another character
        // without it.
        EXPECT_EQ(blank, c == ' ') << label(f, c);
    }
}

TEST_P(EachFont, LettersAndDigitsKeepToTheFontsRows)
{
    const FontCase& f = GetParam();
    const BitmapFont& font = f.font();
    const std::string descenders = "gjpqy";
    // The letters in neither list are b, d, f, h, i, k, l and t. They rise above the body, by an
    // amount the table does not fix.
    const std::string bodyOnly = "acemnorsuvwxz";
    // This range also takes in the punctuation between the digits and the two alphabets, which the
    // next line skips.
    for (char c = '0'; c <= 'z'; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(c))) continue;
        const auto [first, last] = inkRows(font, font.glyphFor(c));
        const bool lower = std::islower(static_cast<unsigned char>(c)) != 0;
        // Capitals and digits sit on the baseline; only the tail of Q hangs below it.
        const int32_t lowest = c == 'Q' || descenders.find(c) != std::string::npos ? f.descenderBottom : f.baseline;
        // Letters with tails are not in bodyOnly, so they get the looser bound of the capitals'
        // top row; g need not reach it, but j may.
        const int32_t highest = lower && bodyOnly.find(c) != std::string::npos ? f.bodyTop : f.capitalTop;
        EXPECT_GE(first, highest) << label(f, c);
        EXPECT_LE(last, lowest) << label(f, c);
        // The exact top row is asked of capitals, digits and plain bodies. For other lower-case
        // letters the bounds above are all that is checked.
        if (!lower || bodyOnly.find(c) != std::string::npos) {
            EXPECT_EQ(first, highest) << label(f, c);
        }
        if (descenders.find(c) != std::string::npos) {
            // A tail has to pass the baseline, or the letter would be drawn as if it had none. Q
            // is held to neither rule, just to the lower bound.
            EXPECT_GT(last, f.baseline) << label(f, c);
        } else if (c != 'Q') {
            EXPECT_EQ(last, f.baseline) << label(f, c);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, EachFont, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// One glyph with its expected picture. The font is held as a function, so the shared object is
// fetched when the test runs and not while the table is being built.
struct ExampleGlyph {
    BitmapFont& (*font)();
    char character;
    const char* rows;  // the row masks in hexadecimal, top first
};

// A row needs as many masks as its font is high: 11 for the small and bold fonts, 14 for the large
// one. The small and bold fonts have the same pictures for the suits and the ten. Two or three
// digits are a matter of layout, since 00 and 000 read alike.
const ExampleGlyph kExamples[] = {
    {smallFont, 'A', "00 18 18 24 24 3C 42 42 E7 00 00"},
    {boldFont, 'A', "000 038 038 04C 04C 07C 086 086 1CF 000 000"},
    {largeFont, 'A', "000 030 030 058 058 08C 08C 0FC 106 106 38F 000 000 000"},
    {smallFont, CH_CLUB, "00 1C 1C 2A 77 77 2A 08 1C 00 00"},
    {smallFont, CH_SPADE, "00 08 1C 3E 7F 7F 36 08 1C 00 00"},
    {smallFont, CH_HEART, "00 00 36 7F 7F 7F 3E 1C 08 00 00"},
    {smallFont, CH_DIAMOND, "00 08 1C 3E 7F 7F 3E 1C 08 00 00"},
    {smallFont, CH_TEN, "000 0CE 1DB 0DB 0DB 0DB 0DB 0DB 1EE 000 000"},
    {boldFont, CH_CLUB, "00 1C 1C 2A 77 77 2A 08 1C 00 00"},
    {boldFont, CH_SPADE, "00 08 1C 3E 7F 7F 36 08 1C 00 00"},
    {boldFont, CH_HEART, "00 00 36 7F 7F 7F 3E 1C 08 00 00"},
    {boldFont, CH_DIAMOND, "00 08 1C 3E 7F 7F 3E 1C 08 00 00"},
    {boldFont, CH_TEN, "000 0CE 1DB 0DB 0DB 0DB 0DB 0DB 1EE 000 000"},
    {largeFont, CH_CLUB, "038 07C 07C 038 0D6 1FF 1FF 1EF 0D6 010 038 000 000 000"},
    {largeFont, CH_HEART, "000 0C6 1EF 1FF 1FF 1FF 0FE 07C 038 010 000 000 000 000"},
};

TEST(FontExamples, AreBitForBitAsGiven)
{
    for (const ExampleGlyph& example : kExamples) {
        const BitmapFont& font = example.font();
        const int16_t* glyph = font.glyphFor(example.character);
        ASSERT_NE(glyph, nullptr);
        const std::vector<int32_t> rows = numbers(example.rows);
        // Checked before the loop because the font's height, not the length of the list, sets how
        // far the list is indexed.
        ASSERT_EQ(static_cast<int32_t>(rows.size()), font.glyphHeight);
        for (int32_t row = 0; row < font.glyphHeight; ++row) {
            EXPECT_EQ(glyph[row], rows[row]) << "code " << int(example.character) << " row " << row
                                             << " of the font " << font.glyphHeight << " rows high";
        }
    }
}

TEST(FontLookup, OnlyTheSupportedCodesHaveGlyphs)
{
    const std::string supported = codesInWidthOrder();
    // The counter is wider than a char because a signed char cannot pass 127, so the loop would
    // not end. Negative codes are included since text bytes above 127 arrive that way where char
    // is signed.
    for (int32_t code = -128; code <= 127; ++code) {
        const char c = static_cast<char>(code);
        // The search looks at the characters held and not at the terminator, so code 0 counts as
        // unsupported.
        const bool expected = supported.find(c) != std::string::npos;
        for (const FontCase& f : kFonts) {
            EXPECT_EQ(f.font().glyphFor(c) != nullptr, expected) << label(f, c);
        }
    }
    // The three codes between 'z' and '~' and the byte 200 are the ones users could meet in text.
    for (char c : {'{', '|', '}', static_cast<char>(200)}) EXPECT_EQ(smallFont().glyphFor(c), nullptr);
}

TEST(FontInstances, AreSharedAndStartWhiteOnBlackTransparent)
{
    // Equal addresses from two calls show that one object is shared, so a colour set through one
    // call is seen by whoever asks for that font next.
    EXPECT_EQ(&smallFont(), &smallFont());
    EXPECT_EQ(&boldFont(), &boldFont());
    EXPECT_EQ(&largeFont(), &largeFont());
    EXPECT_NE(&smallFont(), &boldFont());
    // The shared instances may have been recoloured by other tests; a new font shows the start.
    for (BitmapFont* font : std::vector<BitmapFont*>{new SmallFont(), new BoldFont(), new LargeFont()}) {
        EXPECT_EQ(font->inkColor, 0xFFFF);
        EXPECT_EQ(font->backColor, 0x0000);
        EXPECT_TRUE(font->transparent);
        delete font;
    }
}

}  // namespace
