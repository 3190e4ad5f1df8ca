// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing blocks of the image sheet, clipped to the sheet and to the target.
#include "gfx/SheetBlit.h"

#include <algorithm>

namespace {

// The offsets first .. end - 1 of the block (0 .. size - 1) that land inside both the target's and
// the sheet's range 0 .. limit - 1.
void clipAxis(int64_t size, int64_t targetStart, int64_t targetLimit, int64_t sheetStart, int64_t sheetLimit,
              int64_t* first, int64_t* end)
{
    *first = std::max<int64_t>({0, -targetStart, -sheetStart});
    *end = std::min<int64_t>({size, targetLimit - targetStart, sheetLimit - sheetStart});
}

bool usable(const Surface& surface) { return surface.pixels != nullptr && surface.width > 0 && surface.height > 0; }

const Pixel* rowOf(const Surface& surface, int64_t x, int64_t y) { return surface.pixels + y * surface.width + x; }
Pixel* rowOf(Surface& surface, int64_t x, int64_t y) { return surface.pixels + y * surface.width + x; }

// Runs the operation over every sheet pixel of the block that is not the key.
template <typename Write>
void forEachOpaquePixel(const Surface& sheet, Surface& target, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t sheetX, int32_t sheetY, Write write)
{
    if (!usable(sheet) || !usable(target)) return;
    int64_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
    clipAxis(width, x, target.width, sheetX, sheet.width, &firstColumn, &endColumn);
    clipAxis(height, y, target.height, sheetY, sheet.height, &firstRow, &endRow);
    for (int64_t r = firstRow; r < endRow; ++r) {
        const Pixel* from = rowOf(sheet, int64_t{sheetX} + firstColumn, int64_t{sheetY} + r);
        Pixel* to = rowOf(target, int64_t{x} + firstColumn, int64_t{y} + r);
        for (int64_t c = 0; c < endColumn - firstColumn; ++c) {
            if (from[c] != SHEET_KEY) to[c] = write(from[c]);
        }
    }
}

}  // namespace

void drawSheetImage(const Surface& sheet, Surface& target, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sheetX, int32_t sheetY)
{
    forEachOpaquePixel(sheet, target, x, y, width, height, sheetX, sheetY, [](Pixel p) { return p; });
}

void fillSheetMask(const Surface& sheet, Surface& target, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sheetX, int32_t sheetY, Pixel color)
{
    forEachOpaquePixel(sheet, target, x, y, width, height, sheetX, sheetY, [color](Pixel) { return color; });
}
