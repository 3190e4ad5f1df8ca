// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring, drawing and line-breaking text in the bitmap fonts.
#pragma once

#include <cstdint>

#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"
#include "lib/GVector.h"

enum TextAlign { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

// The width used for alignment: each glyph of codes 32 ... 126 counts its width + 1, the special
// glyphs their width alone, characters without a glyph nothing. A null text measures 0.
int32_t textWidth(const BitmapFont& font, const char* text);

// Draws the text with the top of its glyph cells at row y; x is the left edge, the middle or the
// right edge as the alignment says, and never less than 0. Every glyph advances the pen by its
// width + 1, a character without a glyph by one pixel. Pixels outside the surface are skipped.
void drawText(const BitmapFont& font, Surface& surface, int32_t x, int32_t y, const char* text,
              TextAlign align);

// Breaks the text into lines narrower than maxWidth, at spaces and newlines (which are dropped),
// and answers them in a new vector of the given starting capacity. The lines point into one new
// buffer; both stay allocated until releaseWrappedText, as the screens wrap once and keep them.
// A word as wide as the limit, which has no space to break at, is broken inside: the line takes
// as many of its characters as fit narrower than the limit (at least one), the rest goes on the
// next line. A newline always ends its line, the last one of the text too.
GVector<char*>* wrapText(const char* text, int32_t maxWidth, const BitmapFont& font, int32_t capacity);

// Frees what wrapText made: the lines' buffer and the vector.
void releaseWrappedText(GVector<char*>* lines);
