// SPDX-License-Identifier: GPL-3.0-or-later
// The signs of the card faces in the two fonts of eleven rows (SmallFont and BoldFont share them):
// club, spade, heart and diamond, and the rank ten as one glyph, for the codes 10 ... 14.
#pragma once

#include "gfx/GlyphArt.h"

constexpr int32_t CARD_SIGN_FONT_HEIGHT = 11;

inline constexpr GlyphImage<CARD_SIGN_FONT_HEIGHT> kCardSigns[5] = {
    // CH_CLUB
    glyph({
        ".......",
        "..###..",
        "..###..",
        ".#.#.#.",
        "###.###",
        "###.###",
        ".#.#.#.",
        "...#...",
        "..###..",
        ".......",
        ".......",
    }),
    // CH_SPADE
    glyph({
        ".......",
        "...#...",
        "..###..",
        ".#####.",
        "#######",
        "#######",
        ".##.##.",
        "...#...",
        "..###..",
        ".......",
        ".......",
    }),
    // CH_HEART
    glyph({
        ".......",
        ".......",
        ".##.##.",
        "#######",
        "#######",
        "#######",
        ".#####.",
        "..###..",
        "...#...",
        ".......",
        ".......",
    }),
    // CH_DIAMOND
    glyph({
        ".......",
        "...#...",
        "..###..",
        ".#####.",
        "#######",
        "#######",
        ".#####.",
        "..###..",
        "...#...",
        ".......",
        ".......",
    }),
    // CH_TEN
    glyph({
        ".........",
        ".##..###.",
        "###.##.##",
        ".##.##.##",
        ".##.##.##",
        ".##.##.##",
        ".##.##.##",
        ".##.##.##",
        "####.###.",
        ".........",
        ".........",
    }),
};
