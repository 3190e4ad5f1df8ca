// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in bitmap fonts: the font object, its three faces and the shared instances.
#pragma once

#include <cstdint>

#include "gfx/Surface.h"

// Character codes below the space that draw the card symbols, the same in every font.
constexpr char CH_CLUB = 10;
constexpr char CH_SPADE = 11;
constexpr char CH_HEART = 12;
constexpr char CH_DIAMOND = 13;
constexpr char CH_TEN = 14;  // the rank ten: "10" as one glyph

// A glyph is glyphHeight + 1 values: the row masks from the top (bit width - 1 is the leftmost
// pixel, bits at and above the width are ignored), then the width in pixels.
class BitmapFont {
public:
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
    virtual ~BitmapFont();

    // The glyph of a character, or null when it has none. Text is taken as signed bytes, so
    // bytes from 128 up have no glyph.
    const int16_t* glyphFor(char character) const;
    int32_t widthOf(const int16_t* glyph) const { return glyph[glyphHeight]; }

    Pixel inkColor;
    Pixel backColor;
    bool transparent;  // when set only the ink is written
    const int16_t* lowerCase[26];  // 'a' ... 'z'
    const int16_t* upperCase[26];  // 'A' ... 'Z'
    const int16_t* symbols[33];    // codes 32 ... 64
    const int16_t* brackets[6];    // codes 91 ... 96
    const int16_t* tilde;          // '~'
    const int16_t* special[5];     // CH_CLUB ... CH_TEN
    int32_t glyphHeight;

protected:
    // White ink on black, transparent, no glyphs yet: the face's constructor links its tables.
    explicit BitmapFont(int32_t glyphHeight);

    template <typename Image, int32_t Count>
    static void linkGlyphs(const int16_t* (&slots)[Count], const Image (&images)[Count])
    {
        for (int32_t i = 0; i < Count; ++i) slots[i] = images[i].cells;
    }
};

// 11 rows, a plain serif face with one-pixel strokes: the message box and the body text.
class SmallFont : public BitmapFont {
public:
    SmallFont();
    ~SmallFont() override;
};

// 11 rows, the serif face with two-pixel vertical strokes: card faces, headings and labels.
class BoldFont : public BitmapFont {
public:
    BoldFont();
    ~BoldFont() override;
};

// 14 rows, two-pixel strokes: titles, soft keys and menu rows.
class LargeFont : public BitmapFont {
public:
    LargeFont();
    ~LargeFont() override;
};

// The one shared instance of each face, made on the first call and kept until the program ends.
// Users set the colours and the transparent flag before they draw; the last setting stays.
BitmapFont& smallFont();
BitmapFont& boldFont();
BitmapFont& largeFont();
