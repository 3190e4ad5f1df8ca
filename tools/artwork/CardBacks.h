// SPDX-License-Identifier: GPL-3.0-or-later
// The nine card backs, one per theme, 18 x 28 each, side by side in one strip.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/SheetLayout.h"
#include "tools/artwork/Suits.h"

namespace artwork {

// The game covers the picture's outermost corner pixels with its rounded outline; a frame drawn
// at an inset rounds its own corners by giving them the colour outside it.
inline void insetFrame(Image& img, int inset, Color c, Color outside) {
    int x1 = inset, y1 = inset, x2 = BACK_WIDTH - 1 - inset, y2 = BACK_HEIGHT - 1 - inset;
    frameRect(img, x1, y1, x2, y2, c);
    img.set(x1, y1, outside);
    img.set(x2, y1, outside);
    img.set(x1, y2, outside);
    img.set(x2, y2, outside);
}

// Twice the distance from the picture's centre line, so that patterns come out mirror-symmetric.
inline int centredX(int x) { return 2 * x - (BACK_WIDTH - 1); }
inline int centredY(int y) { return 2 * y - (BACK_HEIGHT - 1); }

inline int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Classic back: white margin, a coloured frame, and a lattice of thin diagonal lines.
inline Image latticeBack(int spacing, Color ground, Color frame, Color lines, Color dots) {
    Image img(BACK_WIDTH, BACK_HEIGHT, WHITE);
    insetFrame(img, 1, frame, WHITE);
    for (int y = 3; y <= BACK_HEIGHT - 4; ++y)
        for (int x = 3; x <= BACK_WIDTH - 4; ++x) {
            int u = centredX(x), v = centredY(y);  // both odd
            int a = ((u + v) / 2 % spacing + spacing) % spacing, b = ((u - v) / 2 % spacing + spacing) % spacing;
            Color c = ground;
            if (a == 0 || b == 0) c = lines;
            else if (!isClear(dots) && a == spacing / 2 && b == spacing / 2) c = dots;
            img.set(x, y, c);
        }
    return img;
}

// Harlequin back: a checkerboard of diamonds inside a gold frame.
inline Image harlequinBack(int size, Color dark, Color light, Color frame, Color margin) {
    Image img(BACK_WIDTH, BACK_HEIGHT, margin);
    insetFrame(img, 1, frame, margin);
    for (int y = 2; y <= BACK_HEIGHT - 3; ++y)
        for (int x = 2; x <= BACK_WIDTH - 3; ++x) {
            int u = centredX(x), v = centredY(y);
            int a = floorDiv(u + v + size, 2 * size), b = floorDiv(u - v + size, 2 * size);
            img.set(x, y, ((a + b) & 1) ? light : dark);
        }
    return img;
}

inline Image standardBack1() {
    return latticeBack(6, rgb(0x2848C8), rgb(0x1830A0), rgb(0xA8B8F8), WHITE);
}

// Basket weave: 4 x 4 cells of stripes, turning a quarter from cell to cell, centred on the card.
inline Image standardBack2() {
    constexpr Color RED = rgb(0xC01C28), RED_LIGHT = rgb(0xF07078), RED_DARK = rgb(0x901018);
    Image img(BACK_WIDTH, BACK_HEIGHT, WHITE);
    insetFrame(img, 1, RED_DARK, WHITE);
    for (int y = 3; y <= BACK_HEIGHT - 4; ++y)
        for (int x = 3; x <= BACK_WIDTH - 4; ++x) {
            int cx = floorDiv(x - 7, 4), cy = floorDiv(y - 12, 4);
            int along = ((cx + cy) & 1) ? x - 7 : y - 12;
            img.set(x, y, (((along % 4) + 4) % 4 == 1 || ((along % 4) + 4) % 4 == 2) ? RED_LIGHT : RED);
        }
    return img;
}

inline Image standardBack3() {
    constexpr Color GOLD_LINE = rgb(0xD8B040);
    Image img = harlequinBack(4, rgb(0x0C5028), rgb(0x1E8448), GOLD_LINE, WHITE);
    // A gold diamond in the middle with a white heart of diamonds.
    for (int y = 2; y <= BACK_HEIGHT - 3; ++y)
        for (int x = 2; x <= BACK_WIDTH - 3; ++x) {
            int d = std::abs(centredX(x)) + std::abs(centredY(y));
            if (d <= 2) img.set(x, y, WHITE);
            else if (d <= 6) img.set(x, y, GOLD_LINE);
            else if (d <= 8) img.set(x, y, rgb(0x08381C));
        }
    return img;
}

inline Image mardiGrasBack() {
    constexpr Color PURPLE = rgb(0x6A2090);
    constexpr Color GREEN = rgb(0x1C8C3C);
    constexpr Color NIGHT = rgb(0x30104C);
    Image img(BACK_WIDTH, BACK_HEIGHT, NIGHT);
    insetFrame(img, 1, GOLD, NIGHT);
    for (int y = 2; y <= BACK_HEIGHT - 3; ++y)
        for (int x = 2; x <= BACK_WIDTH - 3; ++x) {
            int u = centredX(x), v = centredY(y);
            int s = u + v + 4, d = u - v + 4;
            int a = floorDiv(s, 8), b = floorDiv(d, 8);
            bool seam = ((s % 8) + 8) % 8 == 0 || ((d % 8) + 8) % 8 == 0;
            img.set(x, y, seam ? GOLD_DEEP : (((a + b) & 1) ? GREEN : PURPLE));
        }
    // A gold carnival mask with a plume.
    stamp(img, 2, 6,
          {
              "......gP......",
              "......gP......",
              ".....gPgP.....",
              ".....gPgP.....",
              "......gP......",
              "##..........##",
              "#G#........#G#",
              "#GG##....##GG#",
              "#GGGG####GGGG#",
              "#GkkGGGGGGkkG#",
              "#GkkkGGGGkkkG#",
              ".#GGGG##GGGG#.",
              "..####..####..",
          },
          {{'#', INK_BROWN}, {'G', GOLD_LIGHT}, {'k', rgb(0x200830)}, {'g', rgb(0x40C060)}, {'P', rgb(0xB060E0)}});
    return img;
}

inline Image southWestBack() {
    constexpr Color CLAY = rgb(0xB85A34);
    constexpr Color CLAY_DARK = rgb(0x7C3418);
    constexpr Color SAND = rgb(0xF0D8A8);
    constexpr Color TURQUOISE = rgb(0x30B8B0);
    constexpr Color TURQ_DARK = rgb(0x107070);
    Image img(BACK_WIDTH, BACK_HEIGHT, CLAY);
    insetFrame(img, 0, SAND, CLAY);
    insetFrame(img, 1, CLAY_DARK, CLAY);
    // Zigzag bands across the top and the bottom.
    for (int x = 2; x <= 15; ++x) {
        int phase = (x + 1) % 4;
        int up = phase < 2 ? phase : 4 - phase;  // 0 1 2 1
        img.set(x, 4 - up, SAND);
        img.set(x, 5 - up, TURQUOISE);
        img.set(x, BACK_HEIGHT - 5 + up, SAND);
        img.set(x, BACK_HEIGHT - 6 + up, TURQUOISE);
    }
    // A stepped diamond in the middle, turquoise with a sand eye.
    int cx2 = BACK_WIDTH - 1, cy2 = BACK_HEIGHT - 1;  // doubled centre
    for (int y = 7; y <= 20; ++y)
        for (int x = 2; x <= 15; ++x) {
            int du = std::abs(2 * x - cx2), dv = std::abs(2 * y - cy2);
            int step = (du + 1) / 4 * 4 + (dv + 1) / 4 * 4;  // a stepped, not smooth, diamond
            if (step <= 16) img.set(x, y, step <= 4 ? SAND : (step <= 8 ? TURQ_DARK : TURQUOISE));
            else if (step == 20) img.set(x, y, CLAY_DARK);
        }
    return img;
}

inline Image astrologyBack() {
    constexpr Color NIGHT_TOP = rgb(0x0C1038);
    constexpr Color NIGHT_LOW = rgb(0x283070);
    constexpr Color STAR = rgb(0xFFFFF0);
    constexpr Color DIM = rgb(0x8890C8);
    constexpr Color LINK = rgb(0x4C5494);
    constexpr Color MOON = rgb(0xF8E090);
    Image img(BACK_WIDTH, BACK_HEIGHT);
    for (int y = 0; y < BACK_HEIGHT; ++y)
        hline(img, 0, BACK_WIDTH - 1, y, mix(NIGHT_TOP, NIGHT_LOW, static_cast<uint32_t>(256 * y / (BACK_HEIGHT - 1))));
    insetFrame(img, 1, rgb(0xC8A040), img.at(1, 1));
    img.set(1, 1, NIGHT_TOP);
    img.set(16, 1, NIGHT_TOP);
    img.set(1, 26, NIGHT_LOW);
    img.set(16, 26, NIGHT_LOW);
    // A crescent moon up left.
    stamp(img, 3, 3, {"..###.", ".##...", "##....", "##....", "##....", ".##...", "..###."}, {{'#', MOON}});
    // A constellation: faint links, then its stars.
    line(img, 9, 11, 13, 9, LINK);
    line(img, 13, 9, 12, 15, LINK);
    line(img, 12, 15, 7, 18, LINK);
    line(img, 7, 18, 5, 22, LINK);
    for (auto [x, y] : {std::pair{9, 11}, {13, 9}, {12, 15}, {7, 18}, {5, 22}}) img.set(x, y, STAR);
    // A sparkle and scattered dim stars.
    stamp(img, 11, 19, {"..#..", "..#..", "##W##", "..#..", "..#.."}, {{'#', DIM}, {'W', STAR}});
    for (auto [x, y] : {std::pair{12, 4}, {15, 6}, {8, 6}, {4, 13}, {15, 13}, {3, 18}, {9, 23}, {15, 24}, {6, 9}})
        img.set(x, y, DIM);
    return img;
}

inline Image wineBack() {
    constexpr Color WINE = rgb(0x6C1024);
    constexpr Color WINE_DARK = rgb(0x400814);
    constexpr Color GRAPE = rgb(0x7C3CA8);
    constexpr Color GRAPE_DARK = rgb(0x4C1C70);
    constexpr Color GRAPE_SHINE = rgb(0xC8A0E8);
    constexpr Color LEAF = rgb(0x3C9040);
    constexpr Color LEAF_DARK = rgb(0x1C5C24);
    constexpr Color STEM = rgb(0x8C6030);
    Image img(BACK_WIDTH, BACK_HEIGHT, WINE);
    insetFrame(img, 0, WINE_DARK, WINE);
    insetFrame(img, 1, rgb(0xD8B040), WINE);
    stamp(img, 2, 4,
          {
              "......s.........",
              "......s.LLL.....",
              ".....s.LLLLLL...",
              "....s..LLlLLLL..",
              ".......LLLlLL...",
              "........LLLl....",
              "..........l.....",
              "...gGg.gGg......",
              "..gGHGgGHGg.....",
              "..gGGGgGGGgGg...",
              "...gGgGgGgGHGg..",
              "...gGHGgGHGGGg..",
              "...gGGGgGGGGg...",
              "....gGgGgGgGg...",
              "....gGHGgGHGg...",
              "....gGGGgGGGg...",
              ".....gGgGgGg....",
              ".....gGHGgGg....",
              "......gGGGg.....",
              ".......gGg......",
          },
          {{'s', STEM}, {'L', LEAF}, {'l', LEAF_DARK}, {'g', GRAPE_DARK}, {'G', GRAPE}, {'H', GRAPE_SHINE}});
    return img;
}

inline Image zenBack() {
    constexpr Color PAPER = rgb(0xF2ECDA);
    constexpr Color PAPER_EDGE = rgb(0xC8BC98);
    constexpr Color INK = rgb(0x202020);
    constexpr Color INK_DRY = rgb(0x686868);
    constexpr Color SEAL = rgb(0xC02828);
    Image img(BACK_WIDTH, BACK_HEIGHT, PAPER);
    insetFrame(img, 1, PAPER_EDGE, PAPER);
    // An enso: one brush stroke round, heavy at the lower left, thinning and open at the upper right.
    constexpr int CX2 = 17, CY2 = 25, R2 = 13;  // centre and outer radius in half pixels
    for (int y = 0; y < BACK_HEIGHT; ++y)
        for (int x = 0; x < BACK_WIDTH; ++x) {
            int dx = 2 * x + 1 - CX2, dy = 2 * y + 1 - CY2;
            int d2 = dx * dx + dy * dy;
            if (d2 > R2 * R2 + R2) continue;
            int weight = std::clamp((dy - dx + 2 * R2) * 5 / (4 * R2), 0, 5);  // 0 upper right .. 5 lower left
            int inner = R2 - 2 - weight;
            if (d2 < inner * inner - inner) continue;
            bool gap = dx > 0 && -dy * 100 > dx * 58 && -dy * 100 < dx * 143;  // near half past one
            if (gap) continue;
            img.set(x, y, weight == 0 ? INK_DRY : INK);
        }
    stamp(img, 12, 21, {"SSS", "S.S", "SSS"}, {{'S', SEAL}});
    return img;
}

inline Image islandNightBack() {
    constexpr Color SKY_TOP = rgb(0x0C1440);
    constexpr Color SKY_LOW = rgb(0x44549C);
    constexpr Color SEA = rgb(0x0C1C48);
    constexpr Color SEA_LIGHT = rgb(0x1C3470);
    constexpr Color GLINT = rgb(0xD0D8F0);
    constexpr Color MOON = rgb(0xFCF4C8);
    constexpr Color PALM = rgb(0x040408);
    Image img(BACK_WIDTH, BACK_HEIGHT);
    for (int y = 0; y < 19; ++y)
        hline(img, 0, BACK_WIDTH - 1, y, mix(SKY_TOP, SKY_LOW, static_cast<uint32_t>(256 * y / 18)));
    for (int y = 19; y < BACK_HEIGHT; ++y) hline(img, 0, BACK_WIDTH - 1, y, (y % 2) ? SEA_LIGHT : SEA);
    disc2(img, 27, 11, 6, MOON);  // the moon up right
    // Its path on the sea.
    stamp(img, 11, 19, {"..GGG.", "......", "...GG.", "......", ".GGGG.", "......", "..GG..", "......"},
          {{'G', GLINT}});
    // The island and the bent trunk, two pixels thick below.
    disc2(img, 9, 56, 14, PALM);
    const int trunk[][2] = {{8, 9}, {8, 10}, {8, 11}, {7, 12}, {7, 13}, {7, 14}, {6, 15}, {6, 16},
                            {6, 17}, {5, 18}, {5, 19}, {5, 20}, {4, 21}, {4, 22}, {4, 23}};
    for (auto& p : trunk) {
        img.set(p[0], p[1], PALM);
        if (p[1] >= 14) img.set(p[0] + 1, p[1], PALM);
    }
    // Fronds: drooping from the crown, thicker near it.
    auto frond = [&](std::initializer_list<std::pair<int, int>> points) {
        const std::pair<int, int>* prev = nullptr;
        for (const auto& p : points) {
            if (prev) line(img, prev->first, prev->second, p.first, p.second, PALM);
            prev = &p;
        }
    };
    frond({{8, 8}, {5, 6}, {2, 6}, {0, 8}});
    frond({{8, 7}, {5, 5}, {3, 5}});
    frond({{7, 8}, {4, 9}, {2, 11}, {2, 12}});
    frond({{8, 8}, {9, 5}, {11, 3}, {13, 3}});
    frond({{9, 8}, {12, 6}, {15, 7}, {16, 9}});
    frond({{9, 7}, {12, 5}, {14, 5}});
    frond({{9, 9}, {11, 10}, {12, 12}});
    return img;
}

inline Image makeCardBackStrip() {
    Image strip(BACK_STRIP_WIDTH, BACK_HEIGHT);
    const Image backs[BACK_COUNT] = {standardBack1(), standardBack2(), standardBack3(),
                                     mardiGrasBack(), southWestBack(), astrologyBack(),
                                     wineBack(),      zenBack(),       islandNightBack()};
    for (int k = 0; k < BACK_COUNT; ++k) copyBlock(strip, backs[k], 0, 0, BACK_WIDTH, BACK_HEIGHT, BACK_WIDTH * k, 0);
    return strip;
}

}  // namespace artwork
