// SPDX-License-Identifier: GPL-3.0-or-later
// A small RGBA picture with the integer drawing helpers the artwork is built from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/os/display.h"

namespace artwork {

// 0xAARRGGBB; alpha 0 is "no picture here" (the sheet key in the BMP files).
using Color = uint32_t;

constexpr Color CLEAR = 0x00000000;

constexpr Color rgb(uint32_t value) { return 0xFF000000u | value; }
constexpr uint32_t redOf(Color c) { return (c >> 16) & 0xFF; }
constexpr uint32_t greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr uint32_t blueOf(Color c) { return c & 0xFF; }
constexpr uint32_t alphaOf(Color c) { return c >> 24; }
constexpr bool isClear(Color c) { return alphaOf(c) == 0; }

// The game's 5-6-5 value of a stored colour: the top bits of each channel.
constexpr uint16_t to565(Color c) {
    return static_cast<uint16_t>(((redOf(c) >> 3) << 11) | ((greenOf(c) >> 2) << 5) | (blueOf(c) >> 3));
}
// The colour a 5-6-5 value shows on a display that widens the channels again.
constexpr Color from565(uint16_t p) {
    uint8_t channels[3] = {};
    os::widen565(p, channels);
    return rgb((uint32_t{channels[0]} << 16) | (uint32_t{channels[1]} << 8) | channels[2]);
}

// Mixes a toward b by amount / 256, channel by channel, rounding to nearest.
constexpr Color mix(Color a, Color b, uint32_t amount) {
    auto channel = [&](int shift) {
        uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        return ((x * (256 - amount) + y * amount + 128) >> 8) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Image() = default;
    Image(int w, int h, Color fill = CLEAR) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color at(int x, int y) const { return inside(x, y) ? pixels[static_cast<size_t>(y) * width + x] : CLEAR; }
    void set(int x, int y, Color c) {
        if (inside(x, y)) pixels[static_cast<size_t>(y) * width + x] = c;
    }
};

// Boxes are inclusive on both corners, as everywhere in the game.
inline void fillRect(Image& img, int x1, int y1, int x2, int y2, Color c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) img.set(x, y, c);
}

inline void hline(Image& img, int x1, int x2, int y, Color c) { fillRect(img, x1, y, x2, y, c); }
inline void vline(Image& img, int x, int y1, int y2, Color c) { fillRect(img, x, y1, x, y2, c); }

inline void frameRect(Image& img, int x1, int y1, int x2, int y2, Color c) {
    hline(img, x1, x2, y1, c);
    hline(img, x1, x2, y2, c);
    vline(img, x1, y1, y2, c);
    vline(img, x2, y1, y2, c);
}

// Bresenham: both end points drawn, one pixel per step of the major axis.
inline void line(Image& img, int x1, int y1, int x2, int y2, Color c) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

// A disc of the pixels whose centres lie within r (+ a half pixel) of the centre; the centre is
// given in half pixels so that discs of even diameter are possible.
inline bool inDisc2(int x, int y, int cx2, int cy2, int r2) {
    int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
    return dx * dx + dy * dy <= r2 * r2 + r2;
}
inline void disc2(Image& img, int cx2, int cy2, int r2, Color c) {
    for (int y = (cy2 - r2) / 2 - 1; y <= (cy2 + r2) / 2 + 1; ++y)
        for (int x = (cx2 - r2) / 2 - 1; x <= (cx2 + r2) / 2 + 1; ++x)
            if (inDisc2(x, y, cx2, cy2, r2)) img.set(x, y, c);
}
// A ring: the disc of radius r2 without the disc of radius r2 - 2 * thickness.
inline void ring2(Image& img, int cx2, int cy2, int r2, int thickness, Color c) {
    int inner = r2 - 2 * thickness;
    for (int y = (cy2 - r2) / 2 - 1; y <= (cy2 + r2) / 2 + 1; ++y)
        for (int x = (cx2 - r2) / 2 - 1; x <= (cx2 + r2) / 2 + 1; ++x)
            if (inDisc2(x, y, cx2, cy2, r2) && !(inner > 0 && inDisc2(x, y, cx2, cy2, inner))) img.set(x, y, c);
}

// The rounded-corner shapes of the game's rounded boxes: inset d, then (a, b) per corner row.
struct CornerShape {
    int inset;
    int count;
    std::pair<int, int> rows[6];
};
constexpr CornerShape CORNER_SHAPES[7] = {
    {0, 0, {}},
    {0, 1, {{0, 0}}},
    {1, 2, {{0, 0}, {0, 0}}},
    {2, 3, {{1, 1}, {0, 0}, {0, 0}}},
    {3, 4, {{1, 2}, {1, 1}, {0, 0}, {0, 0}}},
    {4, 5, {{2, 3}, {1, 1}, {1, 1}, {0, 0}, {0, 0}}},
    {4, 6, {{2, 4}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}},
};

// The game's rounded box, pixel for pixel: the border, and the inside when fill is not CLEAR.
inline void roundBox(Image& img, int x1, int y1, int x2, int y2, int radius, Color border, Color fill) {
    const CornerShape& s = CORNER_SHAPES[radius];
    auto row = [&](int y, int a, int b) {
        hline(img, x1 + a, x1 + b, y, border);
        if (!isClear(fill)) hline(img, x1 + b + 1, x2 - b - 1, y, fill);
        hline(img, x2 - b, x2 - a, y, border);
    };
    hline(img, x1 + s.inset, x2 - s.inset, y1, border);
    hline(img, x1 + s.inset, x2 - s.inset, y2, border);
    for (int k = 0; k < radius; ++k) {
        row(y1 + 1 + k, s.rows[k].first, s.rows[k].second);
        row(y2 - 1 - k, s.rows[k].first, s.rows[k].second);
    }
    for (int y = y1 + radius; y <= y2 - radius; ++y) row(y, 0, 0);
}

// Which pixels a solid rounded box of the game covers.
inline bool inRoundBox(int x, int y, int x1, int y1, int x2, int y2, int radius) {
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    const CornerShape& s = CORNER_SHAPES[radius];
    int k = std::min(y - y1, y2 - y) - 1;  // corner row, -1 for the edge rows
    int from = k < 0 ? s.inset : (k < radius ? s.rows[k].first : 0);
    return x >= x1 + from && x <= x2 - from;
}

// Copies the opaque pixels of src to (dx, dy).
inline void blit(Image& dst, const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (!isClear(src.at(x, y))) dst.set(dx + x, dy + y, src.at(x, y));
}

// Copies the whole w x h block at (sx, sy) of src to (dx, dy), clear pixels included.
inline void copyBlock(Image& dst, const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dst.set(dx + x, dy + y, src.at(sx + x, sy + y));
}

// One palette entry of a picture drawn as rows of characters.
struct Ink {
    char key;
    Color color;
};

// Draws rows of characters at (x, y); '.' and characters without an ink are left alone.
inline void stamp(Image& img, int x, int y, std::initializer_list<const char*> rows,
                  std::initializer_list<Ink> inks) {
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; row[c]; ++c)
            for (const Ink& ink : inks)
                if (ink.key == row[c]) img.set(x + c, y + r, ink.color);
        ++r;
    }
}

// A shape as a grid of booleans, for outlines and shadows of lettering and symbols.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), bits(static_cast<size_t>(w) * h, 0) {}
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && bits[static_cast<size_t>(y) * width + x];
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < width && y < height) bits[static_cast<size_t>(y) * width + x] = on;
    }
};

inline Mask maskFromRows(std::initializer_list<const char*> rows) {
    int h = static_cast<int>(rows.size()), w = 0;
    for (const char* row : rows) {
        int n = 0;
        while (row[n]) ++n;
        w = std::max(w, n);
    }
    Mask m(w, h);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) m.set(x, y, row[x] != '.' && row[x] != ' ');
        ++y;
    }
    return m;
}

// The mask grown by one pixel: to the four neighbours, or to all eight when diagonal.
inline Mask grow(const Mask& m, bool diagonal) {
    Mask out(m.width + 2, m.height + 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            bool on = false;
            for (int dy = -1; dy <= 1 && !on; ++dy)
                for (int dx = -1; dx <= 1 && !on; ++dx)
                    if (diagonal || dx == 0 || dy == 0) on = m.at(x - 1 + dx, y - 1 + dy);
            out.set(x, y, on);
        }
    return out;
}

inline void paintMask(Image& img, const Mask& m, int x, int y, Color c) {
    for (int my = 0; my < m.height; ++my)
        for (int mx = 0; mx < m.width; ++mx)
            if (m.at(mx, my)) img.set(x + mx, y + my, c);
}

}  // namespace artwork
