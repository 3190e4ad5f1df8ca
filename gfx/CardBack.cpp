// SPDX-License-Identifier: GPL-3.0-or-later
// The card back: this theme's picture from the shared strip inside a rounded outline.
#include <algorithm>
#include <cstring>

#include "gfx/CardTheme.h"
#include "gfx/Primitives.h"
#include "lib/reportError.h"

namespace {

constexpr int32_t kOutlineRadius = 4;
constexpr int32_t kHaloWidth = 2;

}  // namespace

void CardTheme::drawBack(Surface& surface, int32_t x, int32_t y, bool highlighted) const
{
    // Without a picture nothing is drawn at all, neither halo nor outline.
    if (backPixels == nullptr) {
        reportError("CardTheme: no cardBack!");
        return;
    }
    // The solid halo goes first; the picture and outline then cover its middle and leave a
    // two-pixel rim.
    if (highlighted) {
        VWRoundRectangle(surface, x - kHaloWidth, y - kHaloWidth, x + backWidth + 1 + kHaloWidth,
                         y + backHeight + 1 + kHaloWidth, kOutlineRadius, BOX_SOLID, highlightColor, highlightColor);
    }

    // The picture goes inside the one-pixel outline; only what lies on the surface is copied.
    const int32_t left = x + 1;
    const int32_t top = y + 1;
    // The visible part in picture coordinates: with x = -5, left is -4 and copying starts at
    // column 4. A picture wholly off one side gets equal first and end columns.
    const int32_t firstColumn = std::clamp(-left, 0, backWidth);
    const int32_t endColumn = std::clamp(surface.width - left, 0, backWidth);
    const int32_t firstRow = std::clamp(-top, 0, backHeight);
    const int32_t endRow = std::clamp(surface.height - top, 0, backHeight);
    // An empty span must not reach memcpy, whose length is unsigned.
    if (surface.pixels != nullptr && firstColumn < endColumn) {
        for (int32_t r = firstRow; r < endRow; ++r) {
            // Rows are stripWidth apart because the strip holds several pictures side by side;
            // backX picks this theme's.
            const Pixel* from = backPixels + static_cast<size_t>(r) * stripWidth + backX + firstColumn;
            Pixel* to = surface.pixels + static_cast<size_t>(top + r) * surface.width + left + firstColumn;
            std::memcpy(to, from, static_cast<size_t>(endColumn - firstColumn) * sizeof(Pixel));
        }
    }

    // The far corner is inclusive, so a picture 19 pixels wide gets a box 21 wide.
    VWRoundRectangle(surface, x, y, x + backWidth + 1, y + backHeight + 1, kOutlineRadius, BOX_OUTLINE, borderColor,
                     tableColor);
}
