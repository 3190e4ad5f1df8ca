// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the bitmap fonts: its width, its pixels on a surface and its line breaks.
#include "gfx/Text.h"

#include <algorithm>
#include <cstring>

#include "lib/reportError.h"

namespace {

// What one character adds to a text's width.
int32_t measuredWidth(const BitmapFont& font, char character)
{
    const int16_t* glyph = font.glyphFor(character);
    if (glyph == nullptr) return 0;
    const int32_t code = static_cast<signed char>(character);
    const bool special = code >= CH_CLUB && code <= CH_TEN;
    return font.widthOf(glyph) + (special ? 0 : 1);
}

// One glyph cell with its top left corner at (x, y), and its gap column unless transparent.
// The visible rows and columns are worked out once per glyph, so no pixel outside the surface
// is written and no pixel inside pays for a test.
void drawGlyph(const BitmapFont& font, Surface& surface, int32_t x, int32_t y, const int16_t* glyph)
{
    const int32_t width = font.widthOf(glyph);
    const int32_t cellWidth = font.transparent ? width : width + 1;
    const int64_t left = x;
    const int64_t top = y;
    const int32_t firstColumn = static_cast<int32_t>(std::clamp<int64_t>(-left, 0, cellWidth));
    const int32_t endColumn = static_cast<int32_t>(std::clamp<int64_t>(surface.width - left, 0, cellWidth));
    const int32_t firstRow = static_cast<int32_t>(std::clamp<int64_t>(-top, 0, font.glyphHeight));
    const int32_t endRow = static_cast<int32_t>(std::clamp<int64_t>(surface.height - top, 0, font.glyphHeight));
    if (firstColumn >= endColumn) return;

    if (font.transparent) {
        // Only ink is written: visit the set bits alone, leftmost first.
        for (int32_t row = firstRow; row < endRow; ++row) {
            Pixel* out = surface.pixels + (top + row) * surface.width + left;
            uint32_t ink = static_cast<uint16_t>(glyph[row]) & ((1u << width) - 1);
            while (ink != 0) {
                const int32_t bit = 31 - __builtin_clz(ink);
                const int32_t column = width - 1 - bit;
                if (column >= endColumn) break;
                if (column >= firstColumn) out[column] = font.inkColor;
                ink &= ~(1u << bit);
            }
        }
        return;
    }
    for (int32_t row = firstRow; row < endRow; ++row) {
        Pixel* out = surface.pixels + (top + row) * surface.width + left;
        const uint32_t mask = static_cast<uint16_t>(glyph[row]);
        uint32_t bit = firstColumn < width ? 1u << (width - 1 - firstColumn) : 0;
        for (int32_t column = firstColumn; column < endColumn; ++column, bit >>= 1) {
            if ((mask & bit) != 0) {
                out[column] = font.inkColor;
            } else if (!font.transparent) {
                out[column] = font.backColor;  // the blank of the glyph or, past it, the gap column
            }
        }
    }
}

// The left edge of an aligned text, never left of the surface.
int32_t startColumn(const BitmapFont& font, int32_t x, const char* text, TextAlign align)
{
    int64_t start = x;
    if (align == ALIGN_CENTER) start -= textWidth(font, text) / 2;
    if (align == ALIGN_RIGHT) start -= textWidth(font, text);
    return static_cast<int32_t>(std::max<int64_t>(start, 0));
}

bool isBreak(char character) { return character == ' ' || character == '\n'; }

// Scans one line of wrapText from start: while the running width is below the limit, noting the
// last space or newline in *lastBreak and stopping after a newline. Answers one past the line's
// last character; *lastBreak is then the character before the next line.
int32_t nextLineEnd(const BitmapFont& font, const char* text, int32_t n, int32_t maxWidth, int32_t start,
                    int32_t* lastBreak)
{
    int32_t k = start;
    int64_t running = 0;
    while (running < maxWidth && k < n) {
        const char character = text[k];
        if (isBreak(character)) *lastBreak = k;
        running += measuredWidth(font, character);
        ++k;
        if (character == '\n') break;
    }

    const bool endedAtNewline = k > start && text[k - 1] == '\n';
    if (k == n && !endedAtNewline) {
        *lastBreak = n - 1;  // the rest of the text is the last line
        return n;
    }
    if (*lastBreak >= start) return *lastBreak;  // the break itself is dropped
    const int32_t end = std::max(k - 1, start + 1);  // no break in reach: cut the word
    *lastBreak = end - 1;
    return end;
}

}  // namespace

int32_t textWidth(const BitmapFont& font, const char* text)
{
    if (text == nullptr) return 0;
    int64_t width = 0;
    for (const char* p = text; *p != '\0'; ++p) width += measuredWidth(font, *p);
    return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

void drawText(const BitmapFont& font, Surface& surface, int32_t x, int32_t y, const char* text,
              TextAlign align)
{
    if (text == nullptr) return;
    int32_t pen = startColumn(font, x, text, align);
    if (pen > surface.width) reportError("trying to write off of the screen");
    if (surface.pixels == nullptr) return;

    // The pen only moves right, so once it has left the surface nothing more can show.
    for (const char* p = text; *p != '\0' && pen < surface.width; ++p) {
        const int16_t* glyph = font.glyphFor(*p);
        if (glyph == nullptr) {
            pen += 1;
            continue;
        }
        drawGlyph(font, surface, pen, y, glyph);
        pen += font.widthOf(glyph) + 1;
    }
}

GVector<char*>* wrapText(const char* text, int32_t maxWidth, const BitmapFont& font, int32_t capacity)
{
    GVector<char*>* lines = new GVector<char*>(capacity);
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length == 0) return lines;
    if (length > INT32_MAX / 2) {
        reportError("wrapText: text too long");
        return lines;
    }
    const int32_t n = static_cast<int32_t>(length);

    // Each line is copied here with its terminator in place of the break it ended at. A word
    // broken inside has no break to give up, so room is kept for one terminator per character.
    char* buffer = new char[2 * length + 1];
    char* out = buffer;
    int32_t b = -1;  // the last break found: the next line starts after it
    while (b + 1 < n) {
        const int32_t start = b + 1;
        (*lines)[lines->iSize] = out;
        const int32_t end = nextLineEnd(font, text, n, maxWidth, start, &b);
        std::memcpy(out, text + start, static_cast<size_t>(end - start));
        out += end - start;
        *out++ = '\0';
    }
    return lines;
}

void releaseWrappedText(GVector<char*>* lines)
{
    if (lines == nullptr) return;
    if (lines->iSize > 0) delete[] lines->storage[0];
    delete lines;
}
