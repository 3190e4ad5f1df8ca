// PNG pictures without libpng, for the builds that have none (WebAssembly): a reader of 8-bit RGB and
// RGBA pictures (every row filter, every kind of deflate block) and a writer of RGB pictures in
// stored blocks. Built everywhere, so that the native tests can hold it against libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/SkinArt.h"

namespace window {

// False with a reason for a file that is not such a picture, or is broken.
bool decodePng(const std::vector<uint8_t>& file, ArgbPicture* picture, std::string* error);

// Rows of 3 bytes a pixel (red, green, blue) as a PNG file of stored (uncompressed) blocks.
std::vector<uint8_t> encodePngStored(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace window
