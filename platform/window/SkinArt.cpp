// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the phones' PNG files from the data folder.
#include "platform/window/SkinArt.h"

#include "platform/os/png.h"
#include "platform/window/SkinLayout.h"

namespace window {

namespace {

// The reader hands over four bytes a pixel in the order red, green, blue, alpha, packed here into
// one number: the bytes 10 20 30 FF (hex) become 0xFF102030.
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

bool loadPictures(const std::string& folder, const SkinShape& shape, SkinPictures* pictures, std::string* error)
{
    // Pairs each file with the picture it fills. The pictures are the caller's own, so after a
    // failure those read earlier stay filled.
    struct Part {
        const char* file;
        ArgbPicture* picture;
    };
    for (const Part& part : {Part{shape.bodyFile, &pictures->body}, Part{shape.litFile, &pictures->lit},
                             Part{shape.legendsFile, &pictures->legends},
                             Part{shape.touchLegendsFile, &pictures->touchLegends}}) {
        const std::string path = folder + "/" + part.file;
        // An empty folder is refused before any read, since the path would otherwise start at the
        // root of the file system.
        if (folder.empty() || !readArgb(path, part.picture)) {
            *error = "cannot read the phone's picture " + (folder.empty() ? std::string(part.file) : path);
            return false;
        }
        // The shape's key boxes and display are given in its own pixels, so a picture of another
        // size would not line up with them.
        if (part.picture->width != shape.width || part.picture->height != shape.height) {
            *error = path + " is not " + std::to_string(shape.width) + " x " + std::to_string(shape.height) + " pixels";
            return false;
        }
    }
    return true;
}

}  // namespace

bool loadSkinArt(const std::string& folder, SkinArt* art, std::string* error)
{
    // The upright phone comes first, and a failure there leaves the sideways one unread.
    return loadPictures(folder, PHONE_SHAPE, &art->phone, error) &&
           loadPictures(folder, LANDSCAPE_SHAPE, &art->landscape, error);
}

}  // namespace window
