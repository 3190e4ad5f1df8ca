// SPDX-License-Identifier: GPL-3.0-or-later
// The small pictures of the image sheet, and the sheet put together from all its blocks.
#pragma once

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Lettering.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/SheetLayout.h"
#include "tools/artwork/SplashArt.h"
#include "tools/artwork/Suits.h"

namespace artwork {

// A copyright ring in white: drawn as it is over the felt, and as a black stencil on the About screen.
inline Image makeCreditSymbol() {
    Image img(10, 10);
    stamp(img, 0, 0,
          {
              "..######..",
              ".#......#.",
              "#..####..#",
              "#.##..##.#",
              "#.#......#",
              "#.#......#",
              "#.##..##.#",
              "#..####..#",
              ".#......#.",
              "..######..",
          },
          {{'#', WHITE}});
    return img;
}

// Two arrow heads, "Left/Right changes this value"; only its shape is used.
inline Image makeValueMarker() {
    Image img(19, 11);
    for (int r = 0; r < 11; ++r) {
        int reach = 5 - std::abs(r - 5);  // 0 at the tips' rows, 5 in the middle
        hline(img, 5 - reach, 5, r, WHITE);
        hline(img, 13, 13 + reach, r, WHITE);
    }
    return img;
}

// A small gold diamond between the free cells and the home cells.
inline Image makeOrnament() {
    Image img(6, 6);
    stamp(img, 0, 0,
          {
              "..oo..",
              ".oLGo.",
              "oLGGDo",
              "oGGDDo",
              ".oDDo.",
              "..oo..",
          },
          {{'o', GOLD_DARK}, {'L', GOLD_LIGHT}, {'G', GOLD}, {'D', GOLD_DEEP}});
    return img;
}

// The keys under a Smartphone's display: soft keys, Talk and End, Home and Back, the joystick with
// its action button at (20, 12), and the top row of the number pad.
inline Image makePhoneKeys() {
    Image img(40, 23);
    constexpr Color KEY_EDGE = rgb(0x404048);
    constexpr Color KEY_FACE = rgb(0x8C8C98);
    constexpr Color KEY_LIGHT = rgb(0xB8B8C4);
    constexpr Color KEY_SIGN = rgb(0x28282C);
    constexpr Color TALK = rgb(0x20A040);
    constexpr Color TALK_LIGHT = rgb(0x70D088);
    constexpr Color END = rgb(0xD02828);
    constexpr Color END_LIGHT = rgb(0xF08080);
    constexpr Color PAD_RING = rgb(0x303038);
    constexpr Color PAD_FACE = rgb(0x70707C);
    constexpr Color PAD_LIGHT = rgb(0xA0A0AC);
    constexpr Color ACTION = rgb(0xE8E8F0);
    auto key = [&](int x1, int y1, int x2, int y2, Color face, Color light) {
        roundBox(img, x1, y1, x2, y2, 1, KEY_EDGE, face);
        hline(img, x1 + 1, x2 - 1, y1 + 1, light);
    };
    key(1, 0, 12, 4, KEY_FACE, KEY_LIGHT);    // soft key 1
    key(27, 0, 38, 4, KEY_FACE, KEY_LIGHT);   // soft key 2
    key(1, 7, 10, 11, TALK, TALK_LIGHT);
    key(29, 7, 38, 11, END, END_LIGHT);
    key(1, 14, 8, 20, KEY_FACE, KEY_LIGHT);   // Home
    key(31, 14, 38, 20, KEY_FACE, KEY_LIGHT); // Back
    stamp(img, 3, 16, {".#.", "###", "#.#"}, {{'#', KEY_SIGN}});  // a house
    stamp(img, 34, 16, {".#", "##", ".#"}, {{'#', KEY_SIGN}});      // back
    // The joystick: a dark rim, a face lit from the upper left with four arrows, the action button.
    disc2(img, 41, 25, 13, PAD_RING);
    disc2(img, 41, 25, 11, PAD_FACE);
    for (int y = 6; y <= 18; ++y)
        for (int x = 14; x <= 26; ++x)
            if (inDisc2(x, y, 41, 25, 11) && !inDisc2(x, y, 41, 25, 8) && (x - 20) + (y - 12) < 0)
                img.set(x, y, PAD_LIGHT);
    stamp(img, 19, 8, {".#.", "###"}, {{'#', KEY_SIGN}});
    stamp(img, 19, 15, {"###", ".#."}, {{'#', KEY_SIGN}});
    stamp(img, 16, 11, {".#", "##", ".#"}, {{'#', KEY_SIGN}});
    stamp(img, 23, 11, {"#.", "##", "#."}, {{'#', KEY_SIGN}});
    disc2(img, 41, 25, 5, KEY_EDGE);
    disc2(img, 41, 25, 3, ACTION);
    // Number keys 1, 2 and 3.
    key(10, 19, 16, 22, KEY_FACE, KEY_LIGHT);
    key(17, 19, 23, 22, KEY_FACE, KEY_LIGHT);
    key(24, 19, 30, 22, KEY_FACE, KEY_LIGHT);
    return img;
}

// The banner over the table: "Freecell" between two suit symbols, clear around so the table shows.
inline Image makeBanner(bool darkTable) {
    Image img(101, 19);
    Mask word = setWord(smallFreecell(), 1);
    LetterStyle style = darkTable
                            ? LetterStyle{GOLD_LIGHT, GOLD, GOLD_DEEP, INK_BROWN, rgb(0x000040), 1, CLEAR}
                            : LetterStyle{rgb(0x4C7CF0), rgb(0x1C40C0), rgb(0x0C2480), rgb(0x000830),
                                          rgb(0xB0B8C8), 1, CLEAR};
    int x = (101 - word.width) / 2;
    inkWord(img, word, x, 2, style);
    Color pipFace = darkTable ? GOLD : rgb(0x1C40C0);
    Color pipRed = darkTable ? rgb(0xF04040) : INK_RED;
    Color pipEdge = darkTable ? INK_BROWN : rgb(0x000830);
    auto pip = [&](int px, Suit s, Color face) {
        Mask m = suit7(s);
        paintMask(img, grow(m, false), px - 1, 7, pipEdge);
        paintMask(img, m, px, 8, face);
    };
    pip(x - 13, SPADE, pipFace);
    pip(x + word.width + 6, HEART, pipRed);
    return img;
}

// The cursor frame: the ring a highlighted card's halo leaves around a 20 x 30 card slot.
inline Image makeCursorFrame() {
    Image img(24, 34);
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 24; ++x)
            if (inRoundBox(x, y, 0, 0, 23, 33, 4) && !inRoundBox(x, y, 2, 2, 21, 31, 3)) img.set(x, y, WHITE);
    return img;
}

inline void place(Image& sheet, const SheetBlock& block, const Image& picture) {
    copyBlock(sheet, picture, 0, 0, block.width, block.height, block.x, block.y);
}

inline Image makeSheet() {
    Image sheet(SHEET_WIDTH, SHEET_HEIGHT);
    place(sheet, SPLASH_SQUARE, makeSplashSquare());
    place(sheet, SPLASH_BAND_TOP, makeRibbonBand());
    place(sheet, SPLASH_BAND_LOW, makeCardSpreadBand());
    place(sheet, SPLASH_LOGO, makeSplashLogo());
    place(sheet, ABOUT_LOGO, makeAboutLogo());
    place(sheet, CREDIT_SYMBOL, makeCreditSymbol());
    place(sheet, VALUE_MARKER, makeValueMarker());
    place(sheet, ORNAMENT, makeOrnament());
    place(sheet, PHONE_KEYS, makePhoneKeys());
    place(sheet, BANNER_DARK, makeBanner(true));
    place(sheet, BANNER_LIGHT, makeBanner(false));
    place(sheet, CURSOR_FRAME, makeCursorFrame());
    return sheet;
}

}  // namespace artwork
