// PNG writing and reading through libpng.
#include "platform/headless/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace headless {

// Writes 5-6-5 pixels as 8-bit RGB PNG files and reads PNG files back as packed RGB bytes. Writing
// fills one reused row buffer, repeats each pixel scale times in both directions, and works on a
// temporary file that takes the wanted name only when complete. Reading leaves the conversion to
// RGB to libpng's simplified interface. Both answer false on failure.
bool writePng565(const std::string& path, const uint16_t* pixels, int width, int height, int scale)
{
    if (scale < 1) scale = 1;
    std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Built before setjmp, so that a longjmp out of libpng does not skip its destructor.
    std::vector<uint8_t> row(static_cast<size_t>(width) * scale * 3);
    // libpng reports errors by longjmp; the flag lives outside the registers it may clobber.
    volatile bool ok = png != nullptr && info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width * scale), static_cast<png_uint_32>(height * scale), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t rgb[3];
                widen565(pixels[y * width + x], rgb);
                for (int s = 0; s < scale; ++s) {
                    // For x = 2, scale 3 and s = 1 the offset is (2 * 3 + 1) * 3 = 21.
                    uint8_t* out = &row[(static_cast<size_t>(x) * scale + s) * 3];
                    out[0] = rgb[0];
                    out[1] = rgb[1];
                    out[2] = rgb[2];
                }
            }
            for (int s = 0; s < scale; ++s) png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    bool closed = std::fclose(file) == 0;
    // Closing comes first because buffered bytes may fail to reach the disk only then. On failure
    // a file already at path is left as it was.
    if (!ok || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool readPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb->assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means rows without padding, width * 3 bytes each. On failure width and
    // height stay untouched, though rgb has been resized.
    if (!png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return true;
}

}  // namespace headless
