// SPDX-License-Identifier: GPL-3.0-or-later
// PNG encoding without libpng, for the WebAssembly build (emscripten's libpng downloads): the rows,
// unfiltered, in stored deflate blocks, each chunk with its CRC and the stream with its Adler-32.
#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/os/png_chunks.h"
#include "platform/os/png_encoders.h"

namespace os {

namespace {

// The largest stored deflate block.
constexpr size_t kBlockBytes = 65535;

// The bytes as a zlib stream of stored blocks.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t done = 0;
    do {
        const size_t size = std::min(kBlockBytes, raw.size() - done);
        const bool last = done + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size & 0xFF));
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(~size & 0xFF));
        out.push_back(static_cast<uint8_t>((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(done), raw.begin() + static_cast<ptrdiff_t>(done + size));
        done += size;
    } while (done < raw.size());
    putBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

bool encodeStoredPng(int width, int height, const std::vector<uint8_t>& rgb, bool markSrgb,
                     std::vector<uint8_t>* bytes)
{
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    if (width <= 0 || height <= 0 || rgb.size() != rowBytes * height) return false;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // the row's filter: none
        const auto row = rgb.begin() + static_cast<ptrdiff_t>(rowBytes * y);
        raw.insert(raw.end(), row, row + static_cast<ptrdiff_t>(rowBytes));
    }
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filtering, no interlace
    *bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(*bytes, "IHDR", header);
    if (markSrgb) putChunk(*bytes, "sRGB", {0});  // perceptual, as libpng marks it
    putChunk(*bytes, "IDAT", storedZlib(raw));
    putChunk(*bytes, "IEND", {});
    return true;
}

}  // namespace os
