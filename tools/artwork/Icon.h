// SPDX-License-Identifier: GPL-3.0-or-later
// The icon: a fan of three cards, the ace of spades in front, smoothed by 4 x 4 supersampling, at any
// size; and its symbolic form, the ace alone in one colour, as SVG.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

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

// The window's icon is 64 pixels; the desktop's theme has the same drawing at its other sizes.
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The same drawing at any size.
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

// The symbolic icon, for panels and menus that draw icons in the text's colour: the ace's card as a
// ring with its spade (two lobes, the body up to the tip, the stem), on a 16 x 16 grid. Worked in
// hundredths of a pixel with integers, so that every compiler writes the same text.
inline std::string makeSymbolicIcon() {
    auto at = [](int hundredths) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
        return std::string(text);
    };
    auto point = [&](int x, int y) { return at(x) + "," + at(y) + " "; };
    // A rounded rectangle, clockwise from the top edge's left end.
    auto roundRect = [&](int left, int top, int right, int bottom, int r) {
        std::string arc = "A" + at(r) + "," + at(r) + " 0 0 1 ";
        return "M" + point(left + r, top) + "H" + at(right - r) + " " + arc + point(right, top + r) + "V" +
               at(bottom - r) + " " + arc + point(right - r, bottom) + "H" + at(left + r) + " " + arc +
               point(left, bottom - r) + "V" + at(top + r) + " " + arc + point(left + r, top) + "Z ";
    };
    // The spade's units: the tip at -1000, the lobes' centres at (+-500, 300) with radius 500, the
    // stem from 500 to 1300; one unit is SCALE / 1000 hundredths.
    constexpr int SCALE = 300, CX = 800, CY = 755;
    auto sx = [&](int u) { return CX + u * SCALE / 1000; };
    auto sy = [&](int v) { return CY + v * SCALE / 1000; };
    std::string body = "M" + point(sx(0), sy(-1000));
    std::string back;
    constexpr int STEPS = 12;
    for (int k = 1; k <= STEPS; ++k) {
        int t = 1000 * k / STEPS;
        int half = (3 * t + t * t / 1000) / 4;  // slower than straight near the tip
        int v = -1000 + 1300 * t / 1000;
        body += "L" + point(sx(half), sy(v));
        back = "L" + point(sx(-half), sy(v)) + back;
    }
    body += back + "Z";
    std::string stem = "M" + point(sx(70), sy(500));
    std::string stemBack = "L" + point(sx(-70), sy(500));
    for (int k = 1; k <= STEPS; ++k) {
        int t = 1000 * k / STEPS;
        int half = 70 + 380 * t / 1000 * t / 1000;
        int v = 500 + 800 * t / 1000;
        stem += "L" + point(sx(half), sy(v));
        stemBack = "L" + point(sx(-half), sy(v)) + stemBack;
    }
    stem += stemBack + "Z";
    auto lobe = [&](int u) {
        int r = 500 * SCALE / 1000;
        std::string arc = "A" + at(r) + "," + at(r) + " 0 1 1 ";
        return "M" + point(sx(u) - r, sy(300)) + arc + point(sx(u) + r, sy(300)) + arc + point(sx(u) - r, sy(300)) + "Z";
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">\n";
    svg += "  <path fill=\"#2e3436\" fill-rule=\"evenodd\" d=\"" + roundRect(250, 50, 1350, 1550, 200) +
           roundRect(400, 200, 1200, 1400, 60) + "\"/>\n";
    for (const std::string& part : {body, stem, lobe(-500), lobe(500)}) {
        svg += "  <path fill=\"#2e3436\" d=\"" + part + "\"/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace artwork
