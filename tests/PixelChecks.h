// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel checks shared by the drawing tests: a screen-sized canvas and the placement of one glyph.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"

namespace testing_support {

constexpr Pixel CANVAS_BACKGROUND = 0x1234;

// A surface of its own, filled with one colour.
struct Canvas {
    explicit Canvas(Pixel fill = CANVAS_BACKGROUND, int32_t width = SCREEN_WIDTH, int32_t height = SCREEN_HEIGHT)
        : surface(width, height)
    {
        clear(fill);
    }
    void clear(Pixel fill = CANVAS_BACKGROUND) { std::fill_n(surface.pixels, surface.width * surface.height, fill); }
    Pixel at(int32_t x, int32_t y) const { return surface.pixels[y * surface.width + x]; }
    bool sameAs(const Canvas& other) const
    {
        return std::equal(surface.pixels, surface.pixels + surface.width * surface.height, other.surface.pixels);
    }
    Surface surface;
};

// The glyph of the character drawn with the top left of its cell at (x, y): every ink pixel has the
// ink colour and no blank pixel of the cell has it.
inline ::testing::AssertionResult glyphAt(const Surface& surface, const BitmapFont& font, char character, int32_t x,
                                          int32_t y, Pixel ink)
{
    const int16_t* glyph = font.glyphFor(character);
    if (glyph == nullptr) return ::testing::AssertionFailure() << "no glyph for code " << int{character};
    const int32_t width = font.widthOf(glyph);
    int32_t inkPixels = 0;
    for (int32_t r = 0; r < font.glyphHeight; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const int32_t px = x + c;
            const int32_t py = y + r;
            if (px < 0 || py < 0 || px >= surface.width || py >= surface.height) continue;
            const bool set = (glyph[r] >> (width - 1 - c)) & 1;
            const Pixel value = surface.pixels[py * surface.width + px];
            if (set && value != ink) {
                return ::testing::AssertionFailure() << "ink pixel (" << px << ", " << py << ") is 0x" << std::hex
                                                     << value << ", not 0x" << ink;
            }
            if (!set && value == ink) {
                return ::testing::AssertionFailure() << "blank pixel (" << px << ", " << py << ") has the ink 0x"
                                                     << std::hex << ink;
            }
            inkPixels += set ? 1 : 0;
        }
    }
    if (inkPixels == 0) return ::testing::AssertionFailure() << "the glyph has no ink";
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
