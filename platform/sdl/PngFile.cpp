// PNG reading and writing through libpng's simplified interface.
#include "platform/sdl/PngFile.h"

#include <png.h>

#include "platform/os/device.h"

namespace desktop {

// Moves pictures between PNG files and plain pixel rows, with libpng converting to and from 8-bit
// channels. Reading fills the caller's picture only after the whole image has decoded. Writing
// encodes in memory first, so a failed encoding leaves the file on disk as it was.
bool readPngRgba(const std::string& path, RgbaPicture* picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->pixels = std::move(pixels);
    return true;
}

// The caller must supply width * height * 3 bytes, since the size of rgb is not checked here; a 2
// by 2 picture needs 12.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                 std::string* error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Only asks how many bytes the encoded picture takes; the row stride of 0 means rows without
    // gaps.
    if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr) == 0) {
        *error = image.message;
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
        *error = image.message;
        return false;
    }
    // The second call sets size to the bytes actually written.
    bytes.resize(size);
    if (!os::writeFileAtomically(path, bytes)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace desktop
