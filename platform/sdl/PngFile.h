// Reading and writing PNG pictures for the desktop: the window icon and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel: red, green, blue, alpha
};

// False for a missing or broken file.
bool readPngRgba(const std::string& path, RgbaPicture* picture);

// Writes rows of 3 bytes a pixel (red, green, blue), replacing the file atomically; false with a reason.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                 std::string* error);

}  // namespace desktop
