// SPDX-License-Identifier: GPL-3.0-or-later
// The splash screen's pictures: the felt square, the two bands and the two "Freecell" logos.
#pragma once

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Lettering.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/Suits.h"

namespace artwork {

// Where the suit symbols lie on the felt square (top-left of each 8 x 8 symbol with its shadow).
// The splash tiles the square and lays three more copies over the tiling at odd offsets; these
// places were searched so that none of those copies' edges cuts a visible symbol in two and no
// two visible symbols crowd each other, so the felt reads as one cloth.
struct FeltSymbol {
    int x, y;
    Suit suit;
};
constexpr FeltSymbol FELT_SYMBOLS[] = {
    {17, 24, SPADE}, {37, 25, HEART}, {19, 44, DIAMOND}, {1, 5, CLUB},
    {36, 47, CLUB},  {21, 5, DIAMOND}, {2, 21, HEART},  {39, 10, SPADE},
};

inline Image makeSplashSquare() {
    Image img(56, 56, FELT);
    for (const FeltSymbol& s : FELT_SYMBOLS) {
        Mask m = suit7(s.suit);
        paintMask(img, m, s.x, s.y, FELT_RAISED);
        // A shadow down and right, but not into the gaps between a symbol's lobes.
        for (int y = 0; y <= m.height; ++y)
            for (int x = 0; x <= m.width; ++x)
                if (m.at(x - 1, y - 1) && !m.at(x, y) && !m.at(x + 1, y) && !m.at(x, y + 1))
                    img.set(s.x + x, s.y + y, FELT_SHADOW);
    }
    return img;
}

// Top band: a burgundy ribbon with gold edges and a row of gold suit symbols.
inline Image makeRibbonBand() {
    Image img(176, 21);
    constexpr Color BURGUNDY_TOP = rgb(0x901C2C);
    constexpr Color BURGUNDY_LOW = rgb(0x5C0C18);
    constexpr Color BURGUNDY_DARK = rgb(0x300408);
    hline(img, 0, 175, 2, GOLD_DEEP);
    hline(img, 0, 175, 3, GOLD_LIGHT);
    hline(img, 0, 175, 4, BURGUNDY_DARK);
    for (int y = 5; y <= 15; ++y) hline(img, 0, 175, y, mix(BURGUNDY_TOP, BURGUNDY_LOW, static_cast<uint32_t>(256 * (y - 5) / 10)));
    hline(img, 0, 175, 16, BURGUNDY_DARK);
    hline(img, 0, 175, 17, GOLD);
    hline(img, 0, 175, 18, GOLD_DARK);
    const Suit order[4] = {SPADE, HEART, CLUB, DIAMOND};
    for (int i = 0; i < 8; ++i) {
        int cx = 11 + 22 * i;
        Mask m = suit7(order[i % 4]);
        paintMask(img, m, cx - 3 + 1, 7 + 1, BURGUNDY_DARK);
        paintMask(img, m, cx - 3, 7, GOLD);
        if (i < 7) img.set(cx + 11, 10, GOLD_DEEP);  // a gold dot between two symbols
    }
    return img;
}

// The tiny rank signs of the little cards, 3 x 5 ("10" is 5 wide).
inline Mask rankSign(int rank) {
    switch (rank) {
    case 1: return maskFromRows({".#.", "#.#", "###", "#.#", "#.#"});
    case 2: return maskFromRows({"##.", "..#", ".#.", "#..", "###"});
    case 3: return maskFromRows({"##.", "..#", ".#.", "..#", "##."});
    case 4: return maskFromRows({"#.#", "#.#", "###", "..#", "..#"});
    case 5: return maskFromRows({"###", "#..", "##.", "..#", "##."});
    case 6: return maskFromRows({".##", "#..", "###", "#.#", "###"});
    case 7: return maskFromRows({"###", "..#", ".#.", ".#.", ".#."});
    case 8: return maskFromRows({"###", "#.#", "###", "#.#", "###"});
    case 9: return maskFromRows({"###", "#.#", "###", "..#", "##."});
    case 10: return maskFromRows({"#.###", "#.#.#", "#.#.#", "#.#.#", "#.###"});
    case 11: return maskFromRows({"..#", "..#", "..#", "#.#", ".#."});
    case 12: return maskFromRows({".##.", "#..#", "#..#", "#.##", ".###"});
    default: return maskFromRows({"#.#", "#.#", "##.", "#.#", "#.#"});
    }
}

// Band under the logo: a FreeCell run spread across the screen, king down to ace in alternating colours.
inline Image makeCardSpreadBand() {
    Image img(176, 21);
    constexpr int CARD_W = 17, STEP = 13, LEFT = 1;
    const Suit suits[4] = {SPADE, HEART, CLUB, DIAMOND};
    for (int i = 0; i < 13; ++i) {
        int rank = 13 - i;
        Suit suit = suits[i % 4];
        Color ink = isRed(suit) ? INK_RED : INK_BLACK;
        int x = LEFT + STEP * i;
        if (i > 0) vline(img, x - 1, 2, 18, CARD_SHADE);  // this card's shade on the one under it
        roundBox(img, x, 0, x + CARD_W - 1, 20, 3, CARD_EDGE, CARD_WHITE);
        paintMask(img, rankSign(rank), x + 3, 3, ink);
        if (rank == 1) paintMask(img, suit11(suit), x + 3, 6, ink);  // the ace lies open: a big pip
        else paintMask(img, suit5(suit), x + 3, 10, ink);
    }
    return img;
}

inline LetterStyle goldLetters(Color shadow, int shift) {
    return {GOLD_LIGHT, GOLD, GOLD_DEEP, INK_BROWN, shadow, shift, rgb(0xFFFFF0)};
}

// The splash logo: the large gold "Freecell" over the felt, clear around the letters.
inline Image makeSplashLogo() {
    Image img(133, 30);
    Mask word = setWord(largeFreecell(), 2);
    int x = (133 - (word.width + 4)) / 2 + 1;
    inkWord(img, word, x, 3, goldLetters(rgb(0x06200E), 2));
    return img;
}

// The About logo: the same word on white.
inline Image makeAboutLogo() {
    Image img(129, 27, WHITE);
    Mask word = setWord(largeFreecell(), 2);
    int x = (129 - (word.width + 3)) / 2 + 1;
    inkWord(img, word, x, 2, goldLetters(rgb(0xB0B0B0), 1));
    return img;
}

}  // namespace artwork
