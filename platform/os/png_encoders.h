// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways the PNG writer can make a picture's bytes: compressed by libpng, or in stored
// (uncompressed) deflate blocks for the WebAssembly build, which has no libpng. The build picks one.
#pragma once

#include <cstdint>
#include <vector>

namespace os {

// Rows of 3 bytes a pixel, top to bottom, as a whole 8-bit RGB PNG file, with an sRGB chunk when
// marked. False when the picture cannot be made.
bool encodeCompressedPng(int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb,
                         std::vector<uint8_t>* bytes);
bool encodeStoredPng(int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb,
                     std::vector<uint8_t>* bytes);

}  // namespace os
