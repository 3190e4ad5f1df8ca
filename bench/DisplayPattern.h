// SPDX-License-Identifier: GPL-3.0-or-later
// Displays for the picture benchmarks: every pixel differs between two seeds. The page's wasm
// benchmark (app/WebMain.cpp) paints the same pattern.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<uint16_t> patternedDisplay(uint16_t seed)
{
    std::vector<uint16_t> display(176 * 220);
    for (size_t i = 0; i < display.size(); ++i) display[i] = static_cast<uint16_t>(i * 40503u + seed);
    return display;
}
