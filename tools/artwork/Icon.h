// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon: a fan of three cards, the ace of spades in front, smoothed by 4 x 4 supersampling.
#pragma once

#include <cstdint>

#include "tools/artwork/Canvas.h"

namespace artwork {

// Geometry is in sixteenths of a pixel of the 64 x 64 icon; angles as cosine and sine times 4096.
struct FanCard {
    int cos4096, sin4096;
    int kind;  // 0 blue back, 1 red back, 2 the ace of spades
};
constexpr FanCard FAN[3] = {{3849, -1401, 0}, {4096, 0, 1}, {3849, 1401, 2}};  // -20, 0 and +20 degrees
constexpr int PIVOT_X = 32 * 16, PIVOT_Y = 55 * 16, REACH = 24 * 16;
constexpr int HALF_W = 15 * 16, HALF_H = 21 * 16, CORNER = 4 * 16;

// Distance-like test of a rounded rectangle centred at 0: how far (in sixteenths) inside its edge.
inline int insideRoundRect(int u, int v, int halfW, int halfH, int radius) {
    int ax = u < 0 ? -u : u, ay = v < 0 ? -v : v;
    int dx = ax - (halfW - radius), dy = ay - (halfH - radius);
    if (dx > 0 && dy > 0) {
        // Inside the corner arc: compare squared distances, then turn the difference into a depth.
        int64_t d2 = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
        int64_t r2 = static_cast<int64_t>(radius) * radius;
        if (d2 > r2) return -1;
        int depth = radius;
        while (depth > 0 && static_cast<int64_t>(radius - depth) * (radius - depth) < d2) --depth;
        return depth;
    }
    return std::min(halfW - ax, halfH - ay);
}

// The spade of the ace, in units of 64 to 8 pixels, y downward from a point a little above the
// card's centre: a tip at the top, sides running out to two round lobes, and a flared stem.
inline bool inSpade(int u, int v) {
    constexpr int64_t S = 64;
    int64_t x = static_cast<int64_t>(u) * S / (8 * 16);
    int64_t y = static_cast<int64_t>(v + 16) * S / (8 * 16);
    int64_t ax = x < 0 ? -x : x;
    const int64_t lobeY = S * 3 / 10, lobeR = S / 2, tipY = -S;
    // The lobes.
    int64_t lx = ax - lobeR, ly = y - lobeY;
    if (lx * lx + ly * ly <= lobeR * lobeR) return true;
    // The body: between the tip and the lobes' centres the half width grows from 0 to twice the
    // lobe radius, a little hollow at first (the square of a blend of straight and squared).
    if (y >= tipY && y <= lobeY) {
        int64_t t = (y - tipY) * S / (lobeY - tipY);  // 0 at the tip .. S at the lobes
        int64_t shape = (t * 3 + t * t / S) / 4;       // slower than straight near the tip
        if (ax <= 2 * lobeR * shape / S) return true;
    }
    // The stem, flaring from a waist under the lobes to a foot.
    const int64_t top = S * 5 / 10, foot = S * 13 / 10;
    if (y < top || y > foot) return false;
    int64_t t = (y - top) * S / (foot - top);
    int64_t half = S * 7 / 100 + (S * 45 / 100 - S * 7 / 100) * t * t / (S * S);
    return ax <= half;
}

// The letter A of the corner index, 6 x 7 cells of one pixel.
inline bool inCornerA(int u, int v) {
    static const char* const rows[7] = {"..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##"};
    int cx = (u + HALF_W - 3 * 16) / 16, cy = (v + HALF_H - 3 * 16) / 16;
    if (u + HALF_W - 3 * 16 < 0 || v + HALF_H - 3 * 16 < 0 || cx >= 6 || cy >= 7) return false;
    return rows[cy][cx] == '#';
}

inline Color fanCardColor(const FanCard& card, int u, int v, int depth) {
    constexpr Color EDGE = rgb(0x202830);
    if (depth < 16) return EDGE;
    if (card.kind == 2) {
        if (inSpade(u, v) || inCornerA(u, v)) return rgb(0x101018);
        return rgb(0xFAFAF4);
    }
    if (depth < 3 * 16) return rgb(0xFAFAF4);
    Color ground = card.kind == 0 ? rgb(0x2850C8) : rgb(0xC02030);
    Color lines = card.kind == 0 ? rgb(0x90A8F0) : rgb(0xF0A0A8);
    int a = ((u + v) % 96 + 96) % 96, b = ((u - v) % 96 + 96) % 96;
    return (a < 16 || b < 16) ? lines : ground;
}

// The colour of one sample point, CLEAR when it misses every card and the shadow.
inline Color fanSample(int x, int y) {
    for (int k = 2; k >= 0; --k) {
        const FanCard& c = FAN[k];
        int dx = x - PIVOT_X, dy = y - PIVOT_Y;
        int u = (dx * c.cos4096 + dy * c.sin4096) / 4096;
        int v = (-dx * c.sin4096 + dy * c.cos4096) / 4096 + REACH;
        int depth = insideRoundRect(u, v, HALF_W, HALF_H, CORNER);
        if (depth >= 0) return fanCardColor(c, u, v, depth);
    }
    // A soft shadow: the cards again, moved down and right by 1.5 pixels.
    for (int k = 2; k >= 0; --k) {
        const FanCard& c = FAN[k];
        int dx = x - 24 - PIVOT_X, dy = y - 24 - PIVOT_Y;
        int u = (dx * c.cos4096 + dy * c.sin4096) / 4096;
        int v = (-dx * c.sin4096 + dy * c.cos4096) / 4096 + REACH;
        if (insideRoundRect(u, v, HALF_W, HALF_H, CORNER) >= 0) return 0x50000000;
    }
    return CLEAR;
}

// size is 64 or 48: the same drawing, scaled.
inline Image makeIcon(int size) {
    Image img(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    int x = (px * 16 + i * 4 + 2) * 64 / size, y = (py * 16 + j * 4 + 2) * 64 / size;
                    Color c = fanSample(x, y);
                    uint32_t alpha = alphaOf(c);
                    r += redOf(c) * alpha;
                    g += greenOf(c) * alpha;
                    b += blueOf(c) * alpha;
                    a += alpha;
                }
            if (a == 0) continue;
            img.set(px, py, ((a / 16) << 24) | ((r + a / 2) / a) << 16 | ((g + a / 2) / a) << 8 | (b + a / 2) / a);
        }
    return img;
}

}  // namespace artwork
