// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives. Each clips only as far as its own rules say; none writes outside the surface.
#include "gfx/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lib/reportError.h"

namespace {

// Coordinates are widened so that no clipping step can overflow, whatever the caller passes.
using Coord = int64_t;

bool drawable(const Surface& surface)
{
    return surface.pixels != nullptr && surface.width > 0 && surface.height > 0;
}

bool whollyOutside(Coord x1, Coord y1, Coord x2, Coord y2, Coord width, Coord height)
{
    return (x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= width && x2 >= width) ||
           (y1 >= height && y2 >= height);
}

bool inside(const Surface& surface, Coord x, Coord y)
{
    return x >= 0 && y >= 0 && x < surface.width && y < surface.height;
}

Pixel* pixelAt(Surface& surface, Coord x, Coord y)
{
    return surface.pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.width) + static_cast<size_t>(x);
}

// Sets pixels from..to of a row; both lie inside the surface and from <= to.
void fillSpan(Surface& surface, Coord row, Coord from, Coord to, Pixel color)
{
    std::fill_n(pixelAt(surface, from, row), static_cast<size_t>(to - from + 1), color);
}

// A shift of the clipping, in single precision: trunc(a / b * c) toward zero. Only a line that misses
// the surface can give a non-finite or huge value; it is held to a size that keeps the integer
// arithmetic exact, and the line is rejected later.
Coord clipShift(Coord a, Coord b, Coord c)
{
    constexpr float limit = 1152921504606846976.0f;  // 2^60
    float value = static_cast<float>(a) / static_cast<float>(b) * static_cast<float>(c);
    if (std::isnan(value)) return 0;
    if (value >= limit) return static_cast<Coord>(limit);
    if (value <= -limit) return -static_cast<Coord>(limit);
    return static_cast<Coord>(value);
}

// Widen to double, add a half, truncate toward zero.
Coord roundStep(float value) { return static_cast<Coord>(static_cast<double>(value) + 0.5); }

void drawHorizontal(Surface& surface, Coord x1, Coord x2, Coord y, Pixel color)
{
    x1 = std::max<Coord>(x1, 0);
    x2 = std::min<Coord>(x2, surface.width - 1);
    if (x1 <= x2) fillSpan(surface, y, x1, x2, color);
}

void drawVertical(Surface& surface, Coord x, Coord y1, Coord y2, Pixel color)
{
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max<Coord>(y1, 0);
    y2 = std::min<Coord>(y2, surface.height - 1);
    for (Coord y = y1; y <= y2; ++y) *pixelAt(surface, x, y) = color;
}

// Clips a slanted line with x1 < x2 to the surface, in the fixed order of the line's rules.
// False when nothing is left to draw.
bool clipSlanted(const Surface& surface, Coord& x1, Coord& y1, Coord& x2, Coord& y2)
{
    const Coord w = surface.width;
    const Coord h = surface.height;
    if (x1 < 0) {
        y1 = y1 - clipShift(x1, x2 - x1, y2 - y1);
        x1 = 0;
    }
    if (x2 >= w) {
        y2 = y2 + clipShift(w - x2 - 1, x1 - x2, y1 - y2);
        x2 = w - 1;
    }
    if (x1 == x2) return false;
    if (y1 < 0) {
        x1 = x1 - clipShift(y1, y2 - y1, x2 - x1);
        y1 = 0;
    }
    if (y2 < 0) {
        x2 = x2 - clipShift(y2, y1 - y2, x1 - x2);
        y2 = 0;
    }
    if (y1 >= h) {
        x1 = x1 + clipShift(h - y1 - 1, y2 - y1, x2 - x1);
        y1 = h - 1;
    }
    if (y2 >= h) {
        x2 = x2 + clipShift(h - y2 - 1, y1 - y2, x1 - x2);
        y2 = h - 1;
    }
    if (y1 == y2) return false;
    // A miss that the rules above let through must not reach the surface.
    return inside(surface, x1, y1) && inside(surface, x2, y2) && x1 <= x2;
}

// One pixel per row; the column only moves right, and never past the far end point.
void drawSteep(Surface& surface, Coord x1, Coord y1, Coord x2, Coord y2, Pixel color)
{
    const Coord dx = x2 - x1;
    const Coord dy = y2 - y1;
    const Coord rowStep = dy > 0 ? 1 : -1;
    const float w = std::fabs(static_cast<float>(dx) / static_cast<float>(dy));
    float xf = static_cast<float>(x1);
    Coord column = x1;
    Coord row = y1;
    for (Coord n = 0; n <= std::llabs(dy); ++n, row += rowStep) {
        *pixelAt(surface, column, row) = color;
        xf = xf + w;
        if (roundStep(xf) > column && column < x2) ++column;
    }
}

// One pixel per column; the row follows the rounded slope toward the far end point only.
void drawShallow(Surface& surface, Coord x1, Coord y1, Coord x2, Coord y2, Pixel color)
{
    const Coord dx = x2 - x1;
    const Coord dy = y2 - y1;
    const float s = static_cast<float>(dy) / static_cast<float>(dx);
    float yf = static_cast<float>(y1);
    Coord row = y1;
    for (Coord column = x1; column <= x2; ++column) {
        *pixelAt(surface, column, row) = color;
        yf = yf + s;
        const Coord rounded = roundStep(yf);
        if (y1 < y2 && rounded > row) row = std::min(rounded, y2);
        if (y1 > y2 && rounded < row) row = std::max(rounded, y2);
    }
}

void drawLine(Surface& surface, Coord x1, Coord y1, Coord x2, Coord y2, Pixel color)
{
    if (!drawable(surface) || whollyOutside(x1, y1, x2, y2, surface.width, surface.height)) return;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 == y2) return drawHorizontal(surface, x1, x2, y1, color);
    if (x1 == x2) return drawVertical(surface, x1, y1, y2, color);
    if (!clipSlanted(surface, x1, y1, x2, y2)) return;
    if (std::llabs(y2 - y1) > x2 - x1) drawSteep(surface, x1, y1, x2, y2, color);
    else drawShallow(surface, x1, y1, x2, y2, color);
}

// The inner rows of a box: the two side pixels and, unless only the outline is wanted, the inside
// between them. The first row is built and copied down.
void fillInnerRows(Surface& surface, Coord left, Coord right, Coord top, Coord bottom, bool outline,
                   Pixel borderColor, Pixel fillColor)
{
    if (top > bottom) return;
    if (outline) {
        for (Coord y = top; y <= bottom; ++y) {
            *pixelAt(surface, left, y) = borderColor;
            *pixelAt(surface, right, y) = borderColor;
        }
        return;
    }
    Pixel* first = pixelAt(surface, left, top);
    const size_t count = static_cast<size_t>(right - left + 1);
    first[0] = borderColor;
    if (count > 2) std::fill_n(first + 1, count - 2, fillColor);
    first[count - 1] = borderColor;
    for (Coord y = top + 1; y <= bottom; ++y) std::memcpy(pixelAt(surface, left, y), first, count * sizeof(Pixel));
}

bool roundRectangleFits(const Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius)
{
    const Coord w = surface.width;
    const Coord h = surface.height;
    return x1 >= 0 && x1 < w && x2 >= 0 && x2 < w && y1 >= 0 && y1 < h && y2 >= 0 && y2 < h && x1 < x2 &&
           y1 < y2 && radius >= 0 && radius <= (x2 - x1) / 2 && surface.pixels != nullptr &&
           // There is no corner shape above the table, and a box lower than twice the radius would
           // make the corner rows of the top and bottom cross and the middle row leave the box.
           radius <= MAX_CORNER_RADIUS && radius <= (y2 - y1) / 2;
}

// The corner rows of one rounded edge: border spans at both sides and the inside between them.
void drawCornerRow(Surface& surface, int32_t x1, int32_t x2, int32_t row, CornerSpan span, bool outline,
                   Pixel borderColor, Pixel fillColor)
{
    VWLine(surface, x1 + span.a, row, x1 + span.b, row, borderColor);
    if (!outline) VWLine(surface, x1 + span.b + 1, row, x2 - span.b - 1, row, fillColor);
    VWLine(surface, x2 - span.b, row, x2 - span.a, row, borderColor);
}

}  // namespace

bool offSurface(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t height)
{
    return whollyOutside(x1, y1, x2, y2, width, height);
}

void VWLine(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color)
{
    drawLine(surface, x1, y1, x2, y2, color);
}

void VWRectangle(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode, Pixel borderColor,
                 Pixel fillColor)
{
    if (!drawable(surface) || offSurface(x1, y1, x2, y2, surface.width, surface.height)) return;
    const int32_t maxX = surface.width - 1;
    const int32_t maxY = surface.height - 1;
    x1 = std::clamp(x1, 0, maxX);
    x2 = std::clamp(x2, 0, maxX);
    y1 = std::clamp(y1, 0, maxY);
    y2 = std::clamp(y2, 0, maxY);
    const Coord left = std::min(x1, x2);
    const Coord right = std::max(x1, x2);
    const Coord top = std::min(y1, y2);
    const Coord bottom = std::max(y1, y2);
    if (mode == BOX_SOLID) borderColor = fillColor;
    fillSpan(surface, top, left, right, borderColor);
    if (bottom > top) fillSpan(surface, bottom, left, right, borderColor);
    fillInnerRows(surface, left, right, top + 1, bottom - 1, mode == BOX_OUTLINE, borderColor, fillColor);
}

void VWRoundRectangle(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t mode,
                      Pixel borderColor, Pixel fillColor)
{
    if (!roundRectangleFits(surface, x1, y1, x2, y2, radius)) {
        reportErrorf("VWRoundRectangle ERROR: buffer = (%d,%d); (x1,y1) = (%d,%d); (x2,y2) = (%d,%d); r = %d.",
                     surface.width, surface.height, x1, y1, x2, y2, radius);
        return;
    }
    const bool outline = mode == BOX_OUTLINE;
    if (mode == BOX_SOLID) borderColor = fillColor;
    const CornerShape& shape = cornerTable[radius];
    VWLine(surface, x1 + shape.inset, y1, x2 - shape.inset, y1, borderColor);
    VWLine(surface, x1 + shape.inset, y2, x2 - shape.inset, y2, borderColor);
    for (int32_t k = 0; k < radius; ++k) {
        drawCornerRow(surface, x1, x2, y1 + 1 + k, shape.rows[k], outline, borderColor, fillColor);
        drawCornerRow(surface, x1, x2, y2 - 1 - k, shape.rows[k], outline, borderColor, fillColor);
    }
    // The middle row and its copies down to the bottom corners.
    fillInnerRows(surface, x1, x2, y1 + radius, y2 - radius, outline, borderColor, fillColor);
}

void VWBevelBox(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel fillColor,
                Pixel bottomRightColor, Pixel topLeftColor, int32_t thickness)
{
    VWRectangle(surface, x1, y1, x2, y2, BOX_SOLID, fillColor, fillColor);
    // Beyond this step every one of the four lines lies wholly outside the surface.
    const Coord lastUseful = std::max({Coord{surface.height} - y1, Coord{surface.width} - x1, Coord{y2}, Coord{x2}});
    const Coord steps = std::min<Coord>(thickness, lastUseful + 1);
    for (Coord i = 0; i < steps; ++i) {
        const Coord r = x2 - i;
        const Coord b = y2 - i;
        drawLine(surface, x1, y1 + i, r, y1 + i, topLeftColor);
        drawLine(surface, x1 + i, y1, x1 + i, b, topLeftColor);
        drawLine(surface, x1 + i + 1, b, x2, b, bottomRightColor);
        drawLine(surface, r, y1 + i + 1, r, y2, bottomRightColor);
    }
}
