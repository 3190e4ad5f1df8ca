// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that the splash's extra felt squares meet the tiling without visible seams.
#pragma once

#include <cstdio>

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/Preview.h"
#include "tools/artwork/SheetLayout.h"

namespace artwork {

// The splash tiles the felt square and lays three copies over it at odd offsets. A copy's edge is
// invisible only where it runs over plain felt; where a symbol of the cloth below touches the edge
// on both sides, the symbol is cut. Rows that the opaque parts of the bands cover do not count.
// Answers the number of cut places, and reports each.
inline int countSplashSeams(const Image& sheet) {
    Image screen(176, 220, CLEAR);
    for (int y = 0; y < 220; y += 56)
        for (int x = 0; x < 176; x += 56) drawSheetImage(screen, sheet, x, y, SPLASH_SQUARE);
    Image cover(176, 220, CLEAR);
    drawSheetImage(cover, sheet, SPLASH_BAND_TOP_AT.x, SPLASH_BAND_TOP_AT.y, SPLASH_BAND_TOP);
    drawSheetImage(cover, sheet, SPLASH_BAND_LOW_AT.x, SPLASH_BAND_LOW_AT.y, SPLASH_BAND_LOW);
    const Color felt = onScreen(FELT);
    auto marked = [&](int x, int y) { return screen.inside(x, y) && isClear(cover.at(x, y)) && screen.at(x, y) != felt; };
    int seams = 0;
    for (const Place& p : SPLASH_EXTRA_SQUARES) {
        for (int i = 0; i < 56; ++i) {
            const int edge[4][4] = {{p.x + i, p.y, 0, -1}, {p.x + i, p.y + 55, 0, 1},
                                    {p.x, p.y + i, -1, 0}, {p.x + 55, p.y + i, 1, 0}};
            for (const auto& e : edge)
                if (marked(e[0], e[1]) && marked(e[0] + e[2], e[1] + e[3])) {
                    std::fprintf(stderr, "splash seam at (%d,%d) on the square at (%d,%d)\n", e[0], e[1], p.x, p.y);
                    ++seams;
                }
        }
        drawSheetImage(screen, sheet, p.x, p.y, SPLASH_SQUARE);
    }
    return seams;
}

}  // namespace artwork
