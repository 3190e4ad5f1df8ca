// SPDX-License-Identifier: GPL-3.0-or-later
// The one PNG writer: the display's pixels widened, the picture encoded as this build chose, and the
// file replaced atomically.
#include "platform/os/png.h"

#include "platform/os/device.h"
#include "platform/os/display.h"
#include "platform/os/png_encoders.h"

namespace os {

namespace {

// Where libpng exists the pictures are compressed by it; the WebAssembly build stores them
// (FREECELL_PNG_STORED, set by platform/os/CMakeLists.txt).
bool encodePng(int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb, std::vector<uint8_t>* bytes)
{
#ifdef FREECELL_PNG_STORED
    return encodeStoredPng(width, height, rgb, markSrgb, bytes);
#else
    return encodeCompressedPng(width, height, rgb, markSrgb, bytes);
#endif
}

}  // namespace

std::vector<uint8_t> widenedRgb(const uint16_t* pixels, int width, int height, int scale)
{
    if (scale < 1) scale = 1;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * scale * scale * 3);
    size_t out = 0;
    for (int y = 0; y < height * scale; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y / scale) * width;
        for (int x = 0; x < width * scale; ++x, out += 3) widen565(row[x / scale], &rgb[out]);
    }
    return rgb;
}

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb,
                 std::string* error)
{
    std::vector<uint8_t> bytes;
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3 ||
        !encodePng(width, height, rgb, markSrgb, &bytes)) {
        *error = "cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    if (!writeOutputFile(path, bytes)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool writePng565(const std::string& path, const uint16_t* pixels, int width, int height, int scale)
{
    if (scale < 1) scale = 1;
    std::string error;
    return writePngRgb(path, width * scale, height * scale, widenedRgb(pixels, width, height, scale), false, &error);
}

}  // namespace os
