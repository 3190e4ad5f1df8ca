// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the skin's three PNG files from the data folder.
#include "platform/window/SkinArt.h"

#include "platform/os/png.h"
#include "platform/window/SkinLayout.h"

namespace window {

namespace {

bool readArgb(const std::string& path, ArgbPicture* picture)
{
    std::vector<uint8_t> rgba;
    if (!os::readPngRgba(path, &rgba, &picture->width, &picture->height)) return false;
    picture->pixels.resize(rgba.size() / 4);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        picture->pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

}  // namespace

bool loadSkinArt(const std::string& folder, SkinArt* art, std::string* error)
{
    struct Part {
        const char* file;
        ArgbPicture* picture;
    };
    for (const Part& part : {Part{SKIN_BODY_FILE, &art->body}, Part{SKIN_LIT_FILE, &art->lit},
                             Part{SKIN_LEGENDS_FILE, &art->legends}}) {
        const std::string path = folder + "/" + part.file;
        if (folder.empty() || !readArgb(path, part.picture)) {
            *error = "cannot read the phone's picture " + (folder.empty() ? std::string(part.file) : path);
            return false;
        }
        if (part.picture->width != SKIN_WIDTH || part.picture->height != SKIN_HEIGHT) {
            *error = path + " is not " + std::to_string(SKIN_WIDTH) + " x " + std::to_string(SKIN_HEIGHT) + " pixels";
            return false;
        }
    }
    return true;
}

}  // namespace window
