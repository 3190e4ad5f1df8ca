// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-drawn "Freecell" logotype in two sizes, and how it is inked.
#pragma once

#include <initializer_list>
#include <vector>

#include "tools/artwork/Canvas.h"

namespace artwork {

struct Glyph {
    int top;  // first row of the glyph below the cap line
    Mask mask;
};

// The large face: capitals 22 rows high, x-height 14 rows, stems of 4 and 5 pixels.
inline std::vector<Glyph> largeFreecell() {
    Glyph F{0, maskFromRows({
                   "###############",
                   "###############",
                   ".#####.....####",
                   ".#####......###",
                   ".#####.......##",
                   ".#####........#",
                   ".#####.........",
                   ".#####....##...",
                   ".#####....##...",
                   ".###########...",
                   ".###########...",
                   ".#####....##...",
                   ".#####....##...",
                   ".#####.........",
                   ".#####.........",
                   ".#####.........",
                   ".#####.........",
                   ".#####.........",
                   ".#####.........",
                   ".#####.........",
                   "########.......",
                   "########.......",
               })};
    Glyph r{8, maskFromRows({
                   "####..#####.",
                   "####.#######",
                   ".#####...###",
                   ".####.....#.",
                   ".####.......",
                   ".####.......",
                   ".####.......",
                   ".####.......",
                   ".####.......",
                   ".####.......",
                   ".####.......",
                   ".####.......",
                   "######......",
                   "######......",
               })};
    Glyph e{8, maskFromRows({
                   "....####....",
                   "..########..",
                   ".####..####.",
                   "####....####",
                   "###......###",
                   "###......###",
                   "############",
                   "############",
                   "###.........",
                   "###.........",
                   "####......#.",
                   ".####...###.",
                   "..########..",
                   "....#####...",
               })};
    Glyph c{8, maskFromRows({
                   "....#####...",
                   "..#########.",
                   ".####...####",
                   "####....####",
                   "###......##.",
                   "###.........",
                   "###.........",
                   "###.........",
                   "###.........",
                   "###.........",
                   "####......#.",
                   ".####...###.",
                   "..########..",
                   "....#####...",
               })};
    Glyph l{0, maskFromRows({
                   "#####.",
                   "#####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   ".####.",
                   "######",
                   "######",
               })};
    return {F, r, e, e, c, e, l, l};
}

// The small face of the table banners: capitals 13 rows high, x-height 9 rows.
inline std::vector<Glyph> smallFreecell() {
    Glyph F{0, maskFromRows({
                   "##########",
                   ".###....##",
                   ".###.....#",
                   ".###......",
                   ".###..#...",
                   ".######...",
                   ".######...",
                   ".###..#...",
                   ".###......",
                   ".###......",
                   ".###......",
                   ".###......",
                   "#####.....",
               })};
    Glyph r{4, maskFromRows({
                   "###.###.",
                   ".######.",
                   ".###..##",
                   ".###....",
                   ".###....",
                   ".###....",
                   ".###....",
                   ".###....",
                   "#####...",
               })};
    Glyph e{4, maskFromRows({
                   "..####..",
                   ".##..##.",
                   "###..###",
                   "########",
                   "###.....",
                   "###.....",
                   "###...#.",
                   ".##..##.",
                   "..####..",
               })};
    Glyph c{4, maskFromRows({
                   "..####..",
                   ".##..###",
                   "###..###",
                   "###.....",
                   "###.....",
                   "###.....",
                   "###...#.",
                   ".##..##.",
                   "..####..",
               })};
    Glyph l{0, maskFromRows({
                   "####.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   ".###.",
                   "#####",
               })};
    return {F, r, e, e, c, e, l, l};
}

// The glyphs set side by side with the given gap, on one cap line.
inline Mask setWord(const std::vector<Glyph>& glyphs, int gap) {
    int width = 0, height = 0;
    for (const Glyph& g : glyphs) {
        width += g.mask.width + gap;
        height = std::max(height, g.top + g.mask.height);
    }
    Mask word(width - gap, height);
    int x = 0;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.mask.height; ++y)
            for (int gx = 0; gx < g.mask.width; ++gx)
                if (g.mask.at(gx, y)) word.set(x + gx, g.top + y, true);
        x += g.mask.width + gap;
    }
    return word;
}

// How a word is inked: a fill shaded from top to bottom, a dark outline and a drop shadow.
struct LetterStyle {
    Color top, middle, bottom;  // the fill at the cap line, half way and the baseline
    Color outline;
    Color shadow;     // CLEAR for none
    int shadowShift;  // down and right, in pixels
    Color shine;      // a one-pixel light edge along the tops of the strokes; CLEAR for none
};

// The fill colour of row y of a word h rows high: two straight blends through the middle colour.
inline Color shadeAt(const LetterStyle& s, int y, int h) {
    int half = (h - 1) / 2;
    if (y <= half) return mix(s.top, s.middle, half == 0 ? 0 : static_cast<uint32_t>(256 * y / half));
    int rest = h - 1 - half;
    return mix(s.middle, s.bottom, static_cast<uint32_t>(256 * (y - half) / rest));
}

// Draws the word with its cap line at (x, y): the outline lies one pixel around it, the shadow further.
inline void inkWord(Image& img, const Mask& word, int x, int y, const LetterStyle& s) {
    Mask outlined = grow(word, true);
    if (!isClear(s.shadow))
        for (int k = s.shadowShift; k >= 1; --k) paintMask(img, outlined, x - 1 + k, y - 1 + k, s.shadow);
    paintMask(img, outlined, x - 1, y - 1, s.outline);
    for (int wy = 0; wy < word.height; ++wy)
        for (int wx = 0; wx < word.width; ++wx) {
            if (!word.at(wx, wy)) continue;
            bool edge = !word.at(wx, wy - 1);
            img.set(x + wx, y + wy, edge && !isClear(s.shine) ? s.shine : shadeAt(s, wy, word.height));
        }
}

}  // namespace artwork
