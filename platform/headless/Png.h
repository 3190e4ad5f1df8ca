// PNG files of the display: 5-6-5 pixels widened to 8-bit RGB by bit replication.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/rgb565.h"

namespace headless {

using os::widen565;

// Writes width x height pixels (row after row) as an RGB PNG, each pixel repeated scale x scale times.
bool writePng565(const std::string& path, const uint16_t* pixels, int width, int height, int scale = 1);

// Reads an 8-bit RGB or RGBA PNG into rgb (3 bytes a pixel, alpha dropped).
bool readPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height);

}  // namespace headless
