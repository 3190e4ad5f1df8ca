// SPDX-License-Identifier: GPL-3.0-or-later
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

inline uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The picture's rows as PNG scanlines: a filter byte, then red, green, blue (and alpha) a pixel.
// Filtered by the row above (type 2) when asked, else unfiltered.
inline Bytes pngScanlines(const Image& img, bool withAlpha, bool filterUp) {
    const size_t rowBytes = static_cast<size_t>(img.width) * (withAlpha ? 4 : 3);
    Bytes raw;
    Bytes row, above(rowBytes, 0);
    for (int y = 0; y < img.height; ++y) {
        row.clear();
        for (int x = 0; x < img.width; ++x) {
            Color c = img.at(x, y);
            row.push_back(static_cast<uint8_t>(redOf(c)));
            row.push_back(static_cast<uint8_t>(greenOf(c)));
            row.push_back(static_cast<uint8_t>(blueOf(c)));
            if (withAlpha) row.push_back(static_cast<uint8_t>(alphaOf(c)));
        }
        const bool up = filterUp && y > 0;
        raw.push_back(up ? 2 : 0);
        for (size_t k = 0; k < rowBytes; ++k) raw.push_back(static_cast<uint8_t>(up ? row[k] - above[k] : row[k]));
        above = row;
    }
    return raw;
}

// The PNG file around a zlib stream of the scanlines.
inline Bytes pngFile(const Image& img, bool withAlpha, const Bytes& zlib) {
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
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

// A PNG whose image data is zlib with stored (uncompressed) deflate blocks: its bytes do not depend
// on the zlib build of the machine, so the committed icon can be checked byte for byte.
inline Bytes encodePng(const Image& img, bool withAlpha) {
    Bytes raw = pngScanlines(img, withAlpha, false);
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
    putBE(z, adler32(raw));
    return pngFile(img, withAlpha, z);
}

// A deflate stream of one block with the fixed codes, its matches found greedily (the longest of
// a few candidate distances and the last place the next three bytes were seen). Our own encoder, so
// the bytes depend on nothing but the picture.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << used_;
            if (++used_ == 8) flushByte();
        }
    }
    // Huffman codes go most significant bit first.
    void code(uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) bits((value >> i) & 1u, 1);
    }
    void finish() {
        if (used_ > 0) flushByte();
    }

private:
    void flushByte() {
        out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }
    Bytes& out_;
    uint32_t acc_ = 0;
    int used_ = 0;
};

inline void fixedLiteral(BitWriter& w, int v) {
    if (v < 144) w.code(0x30 + v, 8);
    else if (v < 256) w.code(0x190 + v - 144, 9);
    else if (v < 280) w.code(v - 256, 7);
    else w.code(0xC0 + v - 280, 8);
}

inline void fixedMatch(BitWriter& w, int length, int distance) {
    static const int lengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distanceBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                                         257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    int l = 28;
    while (lengthBase[l] > length) --l;
    fixedLiteral(w, 257 + l);
    w.bits(static_cast<uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance) --d;
    w.code(static_cast<uint32_t>(d), 5);
    w.bits(static_cast<uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

inline Bytes deflateFixed(const Bytes& data, const int (&distances)[3]) {
    Bytes out;
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    std::vector<int> lastSeen(1 << 16, -1);
    auto hash = [&](size_t i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & 0xFFFF; };
    auto matchLength = [&](size_t i, size_t from) {
        size_t n = 0;
        while (n < 258 && i + n < data.size() && data[from + n] == data[i + n]) ++n;
        return static_cast<int>(n);
    };
    size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0, bestDistance = 0;
        auto consider = [&](int distance) {
            if (distance <= 0 || distance > 32768 || static_cast<size_t>(distance) > i) return;
            int n = matchLength(i, i - static_cast<size_t>(distance));
            if (n > bestLength) {
                bestLength = n;
                bestDistance = distance;
            }
        };
        for (int d : distances) consider(d);
        if (i + 2 < data.size()) {
            int h = hash(i);
            if (lastSeen[h] >= 0) consider(static_cast<int>(i) - lastSeen[h]);
        }
        const size_t step = bestLength >= 3 ? static_cast<size_t>(bestLength) : 1;
        if (bestLength >= 3) fixedMatch(w, bestLength, bestDistance);
        else fixedLiteral(w, data[i]);
        for (size_t k = i; k < i + step; ++k)
            if (k + 2 < data.size()) lastSeen[hash(k)] = static_cast<int>(k);
        i += step;
    }
    fixedLiteral(w, 256);
    w.finish();
    return out;
}

// A PNG like encodePng's, but compressed by deflateFixed over rows filtered by their upper neighbour:
// for the large flat pictures of the phone, whose stored form would be needlessly big.
inline Bytes encodePngCompressed(const Image& img, bool withAlpha) {
    const int bpp = withAlpha ? 4 : 3;
    Bytes raw = pngScanlines(img, withAlpha, true);
    const int distances[3] = {1, bpp, img.width * bpp + 1};
    Bytes z = {0x78, 0x01};
    Bytes deflated = deflateFixed(raw, distances);
    z.insert(z.end(), deflated.begin(), deflated.end());
    putBE(z, adler32(raw));
    return pngFile(img, withAlpha, z);
}

inline bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace artwork
