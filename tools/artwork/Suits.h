// SPDX-License-Identifier: GPL-3.0-or-later
// The four suit symbols as pixel rows, in the sizes the artwork uses.
#pragma once

#include "tools/artwork/Canvas.h"

namespace artwork {

// Gives each suit as a pixel mask in three sizes, with '#' marking the inked pixels. The masks
// carry no colour: callers pass one to paintMask, and isRed tells them which ink a suit takes. A
// new mask is built and returned by value on each call, so a caller may grow or alter its copy
// freely. Heights differ between suits of the same size, so code that walks over a mask should
// read its height from the mask.
enum Suit { SPADE, HEART, CLUB, DIAMOND };

inline bool isRed(Suit s) { return s == HEART || s == DIAMOND; }

// 7 x 7 symbols (spade and club 7 x 8): on the splash felt, the ribbon and the banners.
inline Mask suit7(Suit s) {
    // The ribbon band relies on 8 rows being the tallest here: it draws a symbol from row 7 with a
    // shadow one row lower, so a spade's shadow ends on row 15, just above the dark line on row
    // 16.
    switch (s) {
    case SPADE:
        return maskFromRows({
            "...#...",
            "..###..",
            ".#####.",
            "#######",
            "#######",
            ".#####.",
            "...#...",
            "..###..",
        });
    case HEART:
        return maskFromRows({
            ".##.##.",
            "#######",
            "#######",
            "#######",
            ".#####.",
            "..###..",
            "...#...",
        });
    case CLUB:
        return maskFromRows({
            "..###..",
            ".#####.",
            "..###..",
            "##.#.##",
            "#######",
            "##.#.##",
            "...#...",
            "..###..",
        });
    case DIAMOND:
    // Any value outside the enum also yields the diamond, so the function returns a mask on every
    // path; suit5 and suit11 do the same.
    default:
        return maskFromRows({
            "...#...",
            "..###..",
            ".#####.",
            "#######",
            ".#####.",
            "..###..",
            "...#...",
        });
    }
}

// 5 x 5 symbols: under the rank of the little cards, and on the card backs.
inline Mask suit5(Suit s) {
    // Spade and club differ in their top row alone, one pixel against three, and both are drawn in
    // black on the little cards. A change to that row can make them look alike.
    switch (s) {
    case SPADE:
        return maskFromRows({
            "..#..",
            ".###.",
            "#####",
            "#.#.#",
            ".###.",
        });
    case HEART:
        return maskFromRows({
            ".#.#.",
            "#####",
            "#####",
            ".###.",
            "..#..",
        });
    case CLUB:
        return maskFromRows({
            ".###.",
            ".###.",
            "#####",
            "#.#.#",
            ".###.",
        });
    case DIAMOND:
    default:
        return maskFromRows({
            "..#..",
            ".###.",
            "#####",
            ".###.",
            "..#..",
        });
    }
}

// 11 x 12 symbols: the big pip in the middle of a card.
inline Mask suit11(Suit s) {
    switch (s) {
    // The only one with 12 rows; the others have 11. The ace of the card spread band is this
    // spade, painted from row 6 while the rank sign still fills rows 6 and 7. They don't collide
    // because the tip starts at column 5, then 4, and the sign takes columns 0 to 2.
    case SPADE:
        return maskFromRows({
            ".....#.....",
            "....###....",
            "...#####...",
            "..#######..",
            ".#########.",
            "###########",
            "###########",
            "###########",
            ".###.#.###.",
            ".....#.....",
            "....###....",
            "...#####...",
        });
    case HEART:
        return maskFromRows({
            ".###...###.",
            "#####.#####",
            "###########",
            "###########",
            "###########",
            ".#########.",
            ".#########.",
            "..#######..",
            "...#####...",
            "....###....",
            ".....#.....",
        });
    case CLUB:
        return maskFromRows({
            "....###....",
            "...#####...",
            "...#####...",
            "...#####...",
            ".##.###.##.",
            "###########",
            "###########",
            ".##..#..##.",
            ".....#.....",
            "....###....",
            "...#####...",
        });
    case DIAMOND:
    default:
        return maskFromRows({
            ".....#.....",
            "....###....",
            "...#####...",
            "..#######..",
            ".#########.",
            "###########",
            ".#########.",
            "..#######..",
            "...#####...",
            "....###....",
            ".....#.....",
        });
    }
}

}  // namespace artwork
