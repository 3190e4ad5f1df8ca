// SPDX-License-Identifier: GPL-3.0-or-later
// PNG encoding and reading through libpng: the picture is made in memory, for the writer to store whole.
#include <png.h>

#include "platform/os/png.h"
#include "platform/os/png_encoders.h"

namespace os {

namespace {

// Carries pictures through libpng in both directions. encodeCompressedPng sends its rows through
// libpng, which hands the finished bytes to appendToBytes for the caller's vector; the two public
// readers share readPng and differ only in the pixel format they ask for. Failures come back as
// false.
void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// The bytes are already in memory, so there is nothing to flush.
void flushNothing(png_structp /*png*/) {}

bool readPng(const std::string& path, png_uint_32 format, std::vector<uint8_t>* pixels, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    // No picture the program reads comes near this; a larger one would ask for gigabytes.
    if (uint64_t(image.width) * image.height > kLargestPicturePixels) {
        png_image_free(&image);
        return false;
    }
    image.format = format;
    pixels->assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool encodeCompressedPng(int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb,
                         std::vector<uint8_t>* bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp; the flag lives outside the registers it may clobber.
    volatile bool ok = png != nullptr && info != nullptr;
    // An error in the calls below jumps back to this point with a nonzero value; ok then turns
    // false and the writing is skipped.
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_set_write_fn(png, bytes, appendToBytes, flushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Must come before png_write_info, which writes this chunk out.
        if (markSrgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            // rgb must hold height rows of width * 3 bytes.
            png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
        }
        png_write_end(png, nullptr);
    }
    // Reached after success and failure alike. After a failure, bytes may already hold part of a
    // file.
    png_destroy_write_struct(&png, &info);
    return ok;
}

bool readPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height)
{
    return readPng(path, PNG_FORMAT_RGB, rgb, width, height);
}

bool readPngRgba(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height)
{
    return readPng(path, PNG_FORMAT_RGBA, rgba, width, height);
}

}  // namespace os
