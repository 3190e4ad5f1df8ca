// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph pictures written as rows of '#' (ink) and '.' (blank), turned into row masks while compiling.
#pragma once

#include <cstdint>

// One glyph as the fonts store it: the row masks from the top (bit width - 1 is the leftmost
// pixel), then the width in pixels.
template <int32_t Height>
struct GlyphImage {
    int16_t cells[Height + 1];
};

constexpr int32_t MAX_GLYPH_WIDTH = 14;

namespace glyph_art {

// Deliberately not constexpr: a glyph picture that reaches one of these while its table is
// compiled stops the build, and the compiler names the function, which names the fault.
inline void glyphRowsDifferInLength() {}
inline void glyphWidthOutOfRange() {}
inline void glyphRowHasCharacterOtherThanHashOrDot() {}

constexpr int32_t rowLength(const char* row)
{
    int32_t length = 0;
    while (row[length] != '\0') ++length;
    return length;
}

constexpr int16_t rowMask(const char* row, int32_t width)
{
    if (rowLength(row) != width) glyphRowsDifferInLength();
    int32_t mask = 0;
    for (int32_t column = 0; column < width; ++column) {
        if (row[column] == '#') {
            mask |= 1 << (width - 1 - column);
        } else if (row[column] != '.') {
            glyphRowHasCharacterOtherThanHashOrDot();
        }
    }
    return static_cast<int16_t>(mask);
}

}  // namespace glyph_art

// The glyph drawn by the rows; its width is the length of the rows, which must all be equal. The
// number of rows is the glyph's height, so a picture with a row too many or too few has the wrong
// type for its font's table.
template <int32_t Height>
constexpr GlyphImage<Height> glyph(const char* const (&rows)[Height])
{
    GlyphImage<Height> image{};
    const int32_t width = glyph_art::rowLength(rows[0]);
    if (width < 1 || width > MAX_GLYPH_WIDTH) glyph_art::glyphWidthOutOfRange();
    for (int32_t row = 0; row < Height; ++row) image.cells[row] = glyph_art::rowMask(rows[row], width);
    image.cells[Height] = static_cast<int16_t>(width);
    return image;
}
