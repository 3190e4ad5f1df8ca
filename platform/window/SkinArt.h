// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phone's pictures, read from the program's data folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// 0xAARRGGBB pixels, row after row.
struct ArgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct SkinArt {
    ArgbPicture body;     // the phone with its keys
    ArgbPicture lit;      // the same with every key lit (only the keys' boxes are read)
    ArgbPicture legends;  // the desktop keys' names, on a clear ground
};

// Reads the three pictures of the skin from the folder; false with a reason when one is missing,
// broken or not of the phone's size.
bool loadSkinArt(const std::string& folder, SkinArt* art, std::string* error);

}  // namespace window
