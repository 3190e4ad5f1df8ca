// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures of the display (the headless shots, the desktop's screenshots) and the pictures the
// backends read (reference frames, the window icon): one writer, through the atomic file replacement.
// The readers need libpng: the WebAssembly build, which writes without it, has none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

// The 5-6-5 pixels of a width x height picture as RGB bytes (3 a pixel, rows top to bottom), each
// pixel made a scale x scale block.
std::vector<uint8_t> widenedRgb(const uint16_t* pixels, int width, int height, int scale = 1);

// Writes rows of 3 bytes a pixel as an 8-bit RGB PNG that replaces the file atomically; a picture
// marked as sRGB says so in the file. False with a reason.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb,
                 std::string* error);
// The 5-6-5 pixels, each repeated scale x scale times, as an unmarked RGB PNG.
bool writePng565(const std::string& path, const uint16_t* pixels, int width, int height, int scale = 1);

// The most pixels a picture the readers take may have (the largest window picture has far fewer).
constexpr uint64_t kLargestPicturePixels = uint64_t(1) << 26;

// Reads an 8-bit PNG as RGB (3 bytes a pixel, any alpha dropped) or as RGBA (4 bytes a pixel).
bool readPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height);
bool readPngRgba(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height);

}  // namespace os
