// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures read without libpng, for the builds that have none (WebAssembly): 8-bit RGB and RGBA
// pictures, every row filter, every kind of deflate block. Built everywhere, so that the native tests
// can hold it against libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

// The picture as RGBA (4 bytes a pixel, rows top to bottom); false with a reason for a file that is
// not such a picture, or is broken.
bool decodePng(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgba, int* width, int* height, std::string* error);

}  // namespace os
