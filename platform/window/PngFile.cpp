// PNG reading and writing through libpng's simplified interface.
#include "platform/window/PngFile.h"

#include <png.h>

#include "platform/os/device.h"

namespace window {

// False leaves the caller's picture untouched, since it is filled only once the whole file has
// decoded.
bool readPngArgb(const std::string& path, ArgbPicture* picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    // Set between the two read calls: libpng then converts grey, palette or 16-bit files to four
    // 8-bit channels, which the buffer size and the loop's step of 4 rely on.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->pixels.resize(size_t(image.width) * image.height);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        const uint8_t* p = &bytes[i * 4];
        // Bytes 10 20 30 FF in hex become 0xFF102030, whatever the machine's byte order.
        picture->pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string* error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The length is compared first because libpng gets only a pointer and would read past a short
    // buffer. A mismatch leaves the message empty, hence the fallback text. The second call only
    // measures the encoded size.
    if (rgb.size() != size_t(width) * size_t(height) * 3 ||
        png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr) == 0) {
        *error = image.message[0] != '\0' ? image.message : "no picture to write";
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
        *error = image.message;
        return false;
    }
    // The write call set size to the bytes really used.
    bytes.resize(size);
    if (!os::writeFileAtomically(path, bytes)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace window
