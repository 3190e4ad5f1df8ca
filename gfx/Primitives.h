// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives: the rejection test, lines, plain, rounded and bevelled boxes.
#pragma once

#include <cstdint>

#include "gfx/Surface.h"

// The mode of the two box primitives; any value other than 0 and 1 acts as BOX_FRAMED.
enum BoxMode { BOX_SOLID = 0, BOX_OUTLINE = 1, BOX_FRAMED = 2 };

// Rounded-corner shapes, one row per radius: the inset of the top and bottom edges, then for each
// corner row k (counted inward from the edge) the span a..b of border pixels from the box's side.
struct CornerSpan {
    int32_t a;
    int32_t b;
};
struct CornerShape {
    int32_t inset;
    CornerSpan rows[6];
};
constexpr int32_t MAX_CORNER_RADIUS = 6;
constexpr CornerShape cornerTable[MAX_CORNER_RADIUS + 1] = {
    {0, {}},
    {0, {{0, 0}}},
    {1, {{0, 0}, {0, 0}}},
    {2, {{1, 1}, {0, 0}, {0, 0}}},
    {3, {{1, 2}, {1, 1}, {0, 0}, {0, 0}}},
    {4, {{2, 3}, {1, 1}, {1, 1}, {0, 0}, {0, 0}}},
    {4, {{2, 4}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}},
};

// True when the segment or box between the points lies wholly outside a width x height area on one
// side. False does not promise that anything lies inside.
bool offSurface(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t height);

// A one-pixel line, both end points included.
void VWLine(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color);

// An axis-aligned box with a one-pixel border; the corners may be given in any order.
void VWRectangle(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode, Pixel borderColor,
                 Pixel fillColor);

// A box with rounded corners; needs x1 < x2 and y1 < y2 inside the surface, else reports an error.
void VWRoundRectangle(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t mode,
                      Pixel borderColor, Pixel fillColor);

// A filled box with a border `thickness` pixels wide: top and left edges in one colour, bottom and
// right in the other.
void VWBevelBox(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel fillColor,
                Pixel bottomRightColor, Pixel topLeftColor, int32_t thickness);
