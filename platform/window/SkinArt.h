// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phones' pictures, read from the program's data folder.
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

// One drawn phone.
struct SkinPictures {
    ArgbPicture body;          // the phone with its keys
    ArgbPicture lit;           // the same with every key lit (only the keys' boxes are read)
    ArgbPicture legends;       // the desktop keys' names, on a clear ground
    ArgbPicture touchLegends;  // the phone's own names of its keys, for a touch screen
};

struct SkinArt {
    SkinPictures phone;      // held upright
    SkinPictures landscape;  // held sideways
};

// Reads the pictures of both phones from the folder; false with a reason when one is missing,
// broken or not of its phone's size.
bool loadSkinArt(const std::string& folder, SkinArt* art, std::string* error);

}  // namespace window
