// SPDX-License-Identifier: GPL-3.0-or-later
// The font object: the glyph lookup by character code and the three shared fonts.
#include "gfx/BitmapFont.h"

BitmapFont::BitmapFont(int32_t glyphHeight)
    : inkColor(COLOR_WHITE),
      backColor(COLOR_BLACK),
      transparent(true),
      lowerCase{},
      upperCase{},
      symbols{},
      brackets{},
      tilde(nullptr),
      special{},
      glyphHeight(glyphHeight)
{
}

// The glyph tables are static data of the program, so there is nothing to free.
BitmapFont::~BitmapFont() = default;

const int16_t* BitmapFont::glyphFor(char character) const
{
    const int32_t code = static_cast<signed char>(character);
    if (code >= 'a' && code <= 'z') return lowerCase[code - 'a'];
    if (code >= 'A' && code <= 'Z') return upperCase[code - 'A'];
    if (code >= ' ' && code <= '@') return symbols[code - ' '];
    if (code >= '[' && code <= '`') return brackets[code - '['];
    if (code == '~') return tilde;
    if (code >= CH_CLUB && code <= CH_TEN) return special[code - CH_CLUB];
    return nullptr;
}

BitmapFont& smallFont()
{
    static BitmapFont* const font = new SmallFont();
    return *font;
}

BitmapFont& boldFont()
{
    static BitmapFont* const font = new BoldFont();
    return *font;
}

BitmapFont& largeFont()
{
    static BitmapFont* const font = new LargeFont();
    return *font;
}
