// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as a BMP file for the two sizes the game loads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<Pixel> sheet(256 * 128);
    static std::vector<Pixel> backs(162 * 28);
    decodeBitmap(data, size, 256, 128, sheet.data(), 256, 128);
    decodeBitmap(data, size, 162, 28, backs.data(), 162, 28);
    return 0;
}
