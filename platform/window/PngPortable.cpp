// The window's PNG files where there is no libpng (the WebAssembly builds): read and written by our
// own codec.
#include <fstream>
#include <iterator>

#include "platform/os/device.h"
#include "platform/window/PngCodec.h"
#include "platform/window/PngFile.h"

namespace window {

bool readPngArgb(const std::string& path, ArgbPicture* picture)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return decodePng(bytes, picture, &error);
}

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string* error)
{
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) {
        *error = "no picture to write";
        return false;
    }
    if (!os::writeFileAtomically(path, encodePngStored(width, height, rgb))) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace window
