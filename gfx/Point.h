// SPDX-License-Identifier: GPL-3.0-or-later
// A screen position answered by the slot drawing operations.
#pragma once

#include <cstdint>

class Point {
public:
    Point() = default;
    Point(int32_t x, int32_t y) : x(x), y(y) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;
    virtual ~Point() = default;

    int32_t x = 0;
    int32_t y = 0;
};
