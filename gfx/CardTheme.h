// SPDX-License-Identifier: GPL-3.0-or-later
// A colour theme of the table with its card back.
#pragma once

#include <cstdint>

#include "gfx/Surface.h"

class CardTheme {
public:
    CardTheme(int32_t backX, int32_t backY, int32_t backWidth, int32_t backHeight, int32_t stripWidth,
              int32_t stripHeight);
    CardTheme(const CardTheme&) = delete;
    CardTheme& operator=(const CardTheme&) = delete;
    virtual ~CardTheme() = default;  // the strip is shared, not owned

    // Draws the card back at (x, y): the picture inside a rounded outline, with a halo when highlighted.
    void drawBack(Surface& surface, int32_t x, int32_t y, bool highlighted) const;

    const Pixel* backPixels = nullptr;
    wchar_t themeName[26] = {};
    int32_t backX;
    int32_t backY;
    int32_t backWidth;
    int32_t backHeight;
    int32_t stripWidth;
    int32_t stripHeight;
    Pixel borderColor = 0x001F;
    Pixel highlightColor = 0xF800;
    Pixel textColor = 0x0000;
    Pixel tableColor = 0xFFFF;
    Pixel slotColor = 0x001F;
};
