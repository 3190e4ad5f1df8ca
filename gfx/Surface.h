// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of the game: 16-bit 5-6-5 values, the back buffer, and the Surface every drawing goes through.
#pragma once

#include <cstddef>
#include <cstdint>

using Pixel = uint16_t;

constexpr Pixel COLOR_WHITE = 0xFFFF;
constexpr Pixel COLOR_BLACK = 0x0000;
constexpr Pixel COLOR_LIGHT_GREY = 0xC618;
constexpr Pixel COLOR_GREY = 0xA514;
constexpr Pixel COLOR_MID_GREY = 0x8410;
constexpr Pixel COLOR_DARK_GREY = 0x4208;
constexpr Pixel COLOR_CARD_FACE = 0xE71C;
constexpr Pixel COLOR_BLUE = 0x001F;
constexpr Pixel COLOR_NAVY = 0x0010;
constexpr Pixel COLOR_RED = 0xF800;
constexpr Pixel COLOR_YELLOW = 0xFFE0;
constexpr Pixel COLOR_ORANGE = 0xFC00;

constexpr int32_t SCREEN_WIDTH = 176;
constexpr int32_t SCREEN_HEIGHT = 220;

// Whether a point lies on the display.
constexpr bool onDisplay(int32_t x, int32_t y) { return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT; }

// The one back buffer: 220 rows of 176 pixels, made by the shell at start-up.
extern Pixel* backBuffer;

class Surface {
public:
    // A surface with pixels of its own (not initialised).
    Surface(int32_t width, int32_t height);
    // A view of pixels owned elsewhere.
    Surface(Pixel* pixels, int32_t width, int32_t height);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface();

    Pixel* pixels;
    int32_t width;
    int32_t height;
    bool ownsPixels;
};

// The surface over the back buffer; making one costs nothing.
inline Surface screenSurface() { return Surface(backBuffer, SCREEN_WIDTH, SCREEN_HEIGHT); }
