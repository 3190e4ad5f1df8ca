// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as a picture of the program's data (the drawn phone, the icon), read by
// our own decoder; a picture it gives has four bytes for each of its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/png_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> file(data, data + size);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    if (!os::decodePng(file, &rgba, &width, &height, &error)) return 0;
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) std::abort();
    return 0;
}
