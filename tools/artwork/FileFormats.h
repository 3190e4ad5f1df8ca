// Writers of the two file kinds the artwork ships in: 24-bit BMP and RGBA PNG.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/artwork/Canvas.h"

namespace artwork {

using Bytes = std::vector<uint8_t>;

// The stored bytes of a transparent sheet pixel: blue 0x84, green 0, red 0, that is 0x0010.
constexpr uint8_t KEY_BLUE = 0x84;

inline void putLE(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void putBE(Bytes& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 24-bit uncompressed bottom-up BMP with the 40-byte information header; clear pixels become the key.
inline Bytes encodeBmp(const Image& img) {
    const uint32_t rowBytes = (static_cast<uint32_t>(img.width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(img.height);
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    putLE(out, 54 + dataBytes, 4);
    putLE(out, 0, 4);   // the two reserved fields
    putLE(out, 54, 4);  // pixel data offset
    putLE(out, 40, 4);
    putLE(out, static_cast<uint32_t>(img.width), 4);
    putLE(out, static_cast<uint32_t>(img.height), 4);
    putLE(out, 1, 2);   // planes
    putLE(out, 24, 2);  // bits per pixel
    putLE(out, 0, 4);   // no compression
    putLE(out, dataBytes, 4);
    putLE(out, 2835, 4);  // 72 dots per inch, both ways
    putLE(out, 2835, 4);
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    for (int y = img.height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < img.width; ++x) {
            Color c = img.at(x, y);
            if (isClear(c)) {
                out.push_back(KEY_BLUE);
                out.push_back(0);
                out.push_back(0);
            } else {
                out.push_back(static_cast<uint8_t>(blueOf(c)));
                out.push_back(static_cast<uint8_t>(greenOf(c)));
                out.push_back(static_cast<uint8_t>(redOf(c)));
            }
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

inline uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void putChunk(Bytes& out, const char* type, const Bytes& body) {
    putBE(out, static_cast<uint32_t>(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBE(out, crc32(out.data() + start, out.size() - start));
}

// A PNG whose image data is zlib with stored (uncompressed) deflate blocks: its bytes do not depend
// on the zlib build of the machine, so the committed icon can be checked byte for byte.
inline Bytes encodePng(const Image& img, bool withAlpha) {
    Bytes raw;
    for (int y = 0; y < img.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < img.width; ++x) {
            Color c = img.at(x, y);
            raw.push_back(static_cast<uint8_t>(redOf(c)));
            raw.push_back(static_cast<uint8_t>(greenOf(c)));
            raw.push_back(static_cast<uint8_t>(blueOf(c)));
            if (withAlpha) raw.push_back(static_cast<uint8_t>(alphaOf(c)));
        }
    }
    Bytes z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        putLE(z, static_cast<uint32_t>(n), 2);
        putLE(z, static_cast<uint32_t>(~n & 0xFFFF), 2);
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBE(z, (b << 16) | a);

    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    putBE(header, static_cast<uint32_t>(img.width));
    putBE(header, static_cast<uint32_t>(img.height));
    header.push_back(8);                          // bits per channel
    header.push_back(withAlpha ? 6 : 2);          // RGBA or RGB
    header.push_back(0);
    header.push_back(0);
    header.push_back(0);
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return out;
}

inline bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace artwork
