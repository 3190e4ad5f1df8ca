// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG readers where there is no libpng (the WebAssembly builds): the file read whole and decoded
// by our own reader.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/os/png.h"
#include "platform/os/png_decode.h"

namespace os {

bool readPngRgba(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return decodePng(bytes, rgba, width, height, &error);
}

bool readPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height)
{
    std::vector<uint8_t> rgba;
    if (!readPngRgba(path, &rgba, width, height)) return false;
    rgb->resize(rgba.size() / 4 * 3);
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) std::copy_n(&rgba[i], 3, &(*rgb)[o]);
    return true;
}

}  // namespace os
