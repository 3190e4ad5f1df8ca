// PNG files of the window's pictures: the skin's art read, pictures of the window written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/SkinArt.h"

namespace window {

// Reads an 8-bit PNG of any colour type as ARGB; false for a missing or broken file.
bool readPngArgb(const std::string& path, ArgbPicture* picture);

// Writes rows of 3 bytes a pixel (red, green, blue), replacing the file atomically; false with a reason.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string* error);

}  // namespace window
