// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phones' lettering: a 3 x 5 capital face for the legends (a few letters wider), and the
// 5 x 7 figures printed on the number keys.
#pragma once

#include <initializer_list>
#include <string>

#include "tools/artwork/Canvas.h"

namespace artwork {

// Holds two small bitmap alphabets and the code that measures and draws text in them. A face is a
// plain list of character and mask pairs, built once on first use and then shared. glyphOf looks a
// character up in whichever face it is given, and both lettersWidth and drawLetters go through it,
// so a measured width agrees with what is drawn. Each glyph keeps its own width, which is what
// lets M, N and W be wider than the other capitals.
struct SkinGlyph {
    char character;
    Mask mask;
};

// There are digits and capitals only, without J, Q, V, X, Y and Z. Lower case and the space have
// no glyph either, so a legend needing one of these must get it added here first.
inline const std::vector<SkinGlyph>& legendFace() {
    static const std::vector<SkinGlyph> face = {
        {'0', maskFromRows({"###", "#.#", "#.#", "#.#", "###"})},
        {'1', maskFromRows({".#.", "##.", ".#.", ".#.", "###"})},
        {'2', maskFromRows({"###", "..#", "###", "#..", "###"})},
        {'3', maskFromRows({"###", "..#", ".##", "..#", "###"})},
        {'4', maskFromRows({"#.#", "#.#", "###", "..#", "..#"})},
        {'5', maskFromRows({"###", "#..", "###", "..#", "###"})},
        {'6', maskFromRows({"###", "#..", "###", "#.#", "###"})},
        {'7', maskFromRows({"###", "..#", "..#", ".#.", ".#."})},
        {'8', maskFromRows({"###", "#.#", "###", "#.#", "###"})},
        {'9', maskFromRows({"###", "#.#", "###", "..#", "###"})},
        {'A', maskFromRows({".#.", "#.#", "###", "#.#", "#.#"})},
        {'B', maskFromRows({"##.", "#.#", "##.", "#.#", "##."})},
        {'C', maskFromRows({".##", "#..", "#..", "#..", ".##"})},
        {'D', maskFromRows({"##.", "#.#", "#.#", "#.#", "##."})},
        {'E', maskFromRows({"###", "#..", "##.", "#..", "###"})},
        {'F', maskFromRows({"###", "#..", "##.", "#..", "#.."})},
        {'G', maskFromRows({".##", "#..", "#.#", "#.#", ".##"})},
        {'H', maskFromRows({"#.#", "#.#", "###", "#.#", "#.#"})},
        {'I', maskFromRows({"###", ".#.", ".#.", ".#.", "###"})},
        {'K', maskFromRows({"#.#", "#.#", "##.", "#.#", "#.#"})},
        {'L', maskFromRows({"#..", "#..", "#..", "#..", "###"})},
        {'M', maskFromRows({"#...#", "##.##", "#.#.#", "#...#", "#...#"})},
        {'N', maskFromRows({"#..#", "##.#", "#.##", "#..#", "#..#"})},
        {'O', maskFromRows({".#.", "#.#", "#.#", "#.#", ".#."})},
        {'P', maskFromRows({"##.", "#.#", "##.", "#..", "#.."})},
        {'R', maskFromRows({"##.", "#.#", "##.", "#.#", "#.#"})},
        {'S', maskFromRows({".##", "#..", ".#.", "..#", "##."})},
        {'T', maskFromRows({"###", ".#.", ".#.", ".#.", ".#."})},
        {'U', maskFromRows({"#.#", "#.#", "#.#", "#.#", "###"})},
        {'W', maskFromRows({"#...#", "#...#", "#.#.#", "##.##", "#...#"})},
    };
    return face;
}

inline const std::vector<SkinGlyph>& keyFigures() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // reference returned and pointers to its masks stay valid between calls.
    static const std::vector<SkinGlyph> face = {
        {'0', maskFromRows({".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."})},
        {'1', maskFromRows({"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."})},
        {'2', maskFromRows({".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"})},
        {'3', maskFromRows({"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."})},
        {'4', maskFromRows({"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."})},
        {'5', maskFromRows({"#####", "#....", "####.", "....#", "....#", "#...#", ".###."})},
        {'6', maskFromRows({"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."})},
        {'7', maskFromRows({"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."})},
        {'8', maskFromRows({".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."})},
        {'9', maskFromRows({".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."})},
        {'*', maskFromRows({".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."})},
        {'#', maskFromRows({".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."})},
    };
    return face;
}

// A linear search, where the first entry wins if a character is listed twice. The pointer leads
// into the caller's face and lasts no longer than that vector does.
inline const Mask* glyphOf(const std::vector<SkinGlyph>& face, char c) {
    for (const SkinGlyph& g : face)
        if (g.character == c) return &g.mask;
    return nullptr;
}

// Width of a text in a face, one blank column between glyphs.
inline int lettersWidth(const std::vector<SkinGlyph>& face, const std::string& text) {
    // Characters without a glyph add nothing, not even a gap, so "A B" measures the same as "AB":
    // 3 + 1 + 3 + 1 - 1 = 7.
    int width = 0;
    for (char c : text)
        if (const Mask* m = glyphOf(face, c)) width += m->width + 1;
    // Each glyph was counted with a blank column after it, and the last one is taken off here. The
    // test keeps a text with no known glyph at 0 instead of -1.
    return width > 0 ? width - 1 : 0;
}

// x and y give the top-left corner of the first glyph; x is a local copy that moves along as the
// pen.
inline void drawLetters(Image& img, const std::vector<SkinGlyph>& face, int x, int y, const std::string& text, Color c) {
    for (char ch : text) {
        const Mask* m = glyphOf(face, ch);
        if (m == nullptr) continue;
        paintMask(img, *m, x, y, c);
        // This step must stay equal to the one in lettersWidth, or text placed by its measured
        // width would be off.
        x += m->width + 1;
    }
}

}  // namespace artwork
