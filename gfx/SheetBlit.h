// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing blocks of the image sheet: a copy with a transparent key colour, and a one-colour stencil.
#pragma once

#include <cstdint>

#include "gfx/Surface.h"

// Sheet pixels of this value are transparent for both operations.
constexpr Pixel SHEET_KEY = 0x0010;

// Copies the width x height block at (sheetX, sheetY) of the sheet to (x, y) of the target, leaving
// the target unchanged where the sheet pixel is SHEET_KEY. Parts of the block outside either
// surface are skipped.
void drawSheetImage(const Surface& sheet, Surface& target, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sheetX, int32_t sheetY);

// For the same block, sets the target pixel to the colour wherever the sheet pixel is not SHEET_KEY.
void fillSheetMask(const Surface& sheet, Surface& target, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sheetX, int32_t sheetY, Pixel color);
