// PNG writing without libpng, for the WebAssembly build of the headless program (emscripten has no
// libpng of its own offline): the same pixels in an uncompressed PNG, written atomically.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/Png.h"
#include "platform/os/device.h"
#include "platform/window/PngCodec.h"

namespace headless {

bool writePng565(const std::string& path, const uint16_t* pixels, int width, int height, int scale)
{
    if (scale < 1) scale = 1;
    const int outWidth = width * scale, outHeight = height * scale;
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(outWidth) * outHeight * 3);
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x) {
            uint8_t widened[3];
            widen565(pixels[y * width + x], widened);
            for (int s = 0; s < scale; ++s) row.insert(row.end(), widened, widened + 3);
        }
        for (int s = 0; s < scale; ++s) rgb.insert(rgb.end(), row.begin(), row.end());
    }
    return os::writeFileAtomically(path, window::encodePngStored(outWidth, outHeight, rgb));
}

}  // namespace headless
