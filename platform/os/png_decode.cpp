// SPDX-License-Identifier: GPL-3.0-or-later
// Our own PNG reader: inflate after RFC 1951 (canonical Huffman codes decoded bit by bit), the zlib
// frame with its Adler-32, the five row filters, and the chunks with their CRC.
#include "platform/os/png_decode.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#include "platform/os/png_chunks.h"

namespace os {

namespace {

// --- inflate -------------------------------------------------------------------------------------

class Bits {
public:
    // The bytes are not copied, so they must outlive the reader.
    Bits(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // The next count bits, the first in the lowest place; 0 and failed() past the end.
    uint32_t take(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (at_ >= size_) {
                failed_ = true;
                return 0;
            }
            // Bits leave each byte from its lowest place up: after 0x06, take(1) gives 0 and
            // take(2) then gives 3.
            value |= uint32_t((data_[at_] >> bit_) & 1) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++at_;
            }
        }
        return value;
    }
    // Drops the rest of a partly read byte; a reader already on a boundary stays where it is.
    void toByte()
    {
        if (bit_ != 0) {
            bit_ = 0;
            ++at_;
        }
    }
    // Reads a whole byte and ignores bit_, so toByte() must come first.
    bool byte(uint8_t* value)
    {
        if (at_ >= size_) return !(failed_ = true);
        *value = data_[at_++];
        return true;
    }
    bool failed() const { return failed_; }
    size_t position() const { return at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    int bit_ = 0;
    // Once set it stays set, so a caller may take several values and check once.
    bool failed_ = false;
};

// Every length given to makeCode must be at most this, since it indexes count directly.
constexpr int kMaxBits = 15;

// A canonical code: how many codes there are of each length, and the symbols in code order.
struct Code {
    // count[0] holds the symbols that have no code; decoding starts at length 1 and never looks at
    // it.
    std::array<int, kMaxBits + 1> count{};
    std::vector<int> symbol;
};

// False for lengths that give more codes than there is room for.
bool makeCode(Code* code, const uint8_t* lengths, int n)
{
    code->count.fill(0);
    for (int i = 0; i < n; ++i) ++code->count[lengths[i]];
    // Codes still free at this length: each step doubles them and takes off those used. Three
    // codes of length 1 give 2 - 3 = -1 and are refused; codes left over are accepted, as with the
    // 30 fixed distances of 5 bits, where 2 stay free.
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left = (left << 1) - code->count[len];
        if (left < 0) return false;
    }
    // One place more than count has, because the loop below also writes offset[kMaxBits + 1].
    std::array<int, kMaxBits + 2> offset{};
    for (int len = 1; len <= kMaxBits; ++len) offset[len + 1] = offset[len] + code->count[len];
    code->symbol.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // Symbols of equal length stay in rising order, which is what makes the code canonical.
        if (lengths[i] != 0) code->symbol[size_t(offset[lengths[i]]++)] = i;
    }
    return true;
}

// The next symbol, or -1.
int decodeSymbol(Bits& in, const Code& code)
{
    int value = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        value |= static_cast<int>(in.take(1));
        const int count = code.count[len];
        if (value - count < first) return code.symbol[size_t(index + (value - first))];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
        if (in.failed()) return -1;
    }
    return -1;
}

constexpr int kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                                   257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// One compressed block's symbols, written on to out; the limit stops a stream that would grow too big.
bool inflateCodes(Bits& in, const Code& lengths, const Code& distances, std::vector<uint8_t>* out, size_t limit)
{
    for (;;) {
        const int symbol = decodeSymbol(in, lengths);
        if (symbol < 0) return false;
        if (symbol < 256) {
            if (out->size() >= limit) return false;
            out->push_back(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        const int l = symbol - 257;
        // Symbols 286 and 287 have fixed codes but no entry in the length tables.
        if (l >= 29) return false;
        // Symbol 266 gives l = 9, so base 13 plus one extra bit: a length of 13 or 14.
        const size_t length = size_t(kLengthBase[l]) + in.take(kLengthExtra[l]);
        const int d = decodeSymbol(in, distances);
        if (d < 0 || d >= 30) return false;
        const size_t distance = size_t(kDistanceBase[d]) + in.take(kDistanceExtra[d]);
        // Checked before copying, so that the source never lies ahead of the first byte written
        // and the limit holds.
        if (in.failed() || distance > out->size() || out->size() + length > limit) return false;
        // Byte by byte, because the source may overlap what is being written: distance 2 and
        // length 5 after "ab" add "ababa".
        for (size_t k = 0; k < length; ++k) out->push_back((*out)[out->size() - distance]);
    }
}

bool fixedCodes(Code* lengths, Code* distances)
{
    uint8_t l[288];
    // All 288 lengths are needed, even for the two symbols never used, since canonical codes
    // follow from the counts.
    for (int i = 0; i < 288; ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    uint8_t d[30];
    std::fill(std::begin(d), std::end(d), uint8_t(5));
    return makeCode(lengths, l, 288) && makeCode(distances, d, 30);
}

bool dynamicCodes(Bits& in, Code* lengths, Code* distances)
{
    // The order in which the code lengths' own lengths are sent; those not sent stay 0, meaning
    // unused.
    static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int literals = static_cast<int>(in.take(5)) + 257;
    const int distanceCount = static_cast<int>(in.take(5)) + 1;
    const int codeLengthCount = static_cast<int>(in.take(4)) + 4;
    // Five bits can ask for up to 288 literals and 32 distances, more than the array below holds.
    if (literals > 286 || distanceCount > 30) return false;
    uint8_t codeLengths[19] = {};
    for (int i = 0; i < codeLengthCount; ++i) codeLengths[kOrder[i]] = static_cast<uint8_t>(in.take(3));
    Code lengthCode;
    if (in.failed() || !makeCode(&lengthCode, codeLengths, 19)) return false;
    // Both sets of lengths lie in one array because a repeat may run from the literals on into the
    // distances.
    uint8_t all[286 + 30] = {};
    int filled = 0;
    while (filled < literals + distanceCount) {
        const int symbol = decodeSymbol(in, lengthCode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            all[filled++] = static_cast<uint8_t>(symbol);
            continue;
        }
        // Symbols 17 and 18 repeat zero; only 16 repeats the length before it, and so cannot come
        // first.
        uint8_t repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (filled == 0) return false;
            repeated = all[filled - 1];
            times = 3 + static_cast<int>(in.take(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(in.take(3));
        } else {
            times = 11 + static_cast<int>(in.take(7));
        }
        if (filled + times > literals + distanceCount) return false;
        while (times-- > 0) all[filled++] = repeated;
    }
    // Without a code for 256 the block could never end.
    return all[256] != 0 && makeCode(lengths, all, literals) && makeCode(distances, all + literals, distanceCount);
}

bool inflate(const uint8_t* data, size_t size, std::vector<uint8_t>* out, size_t limit)
{
    Bits in(data, size);
    bool last = false;
    while (!last) {
        last = in.take(1) != 0;
        const uint32_t kind = in.take(2);
        if (in.failed()) return false;
        // Stored bytes start on a byte boundary, after a length and its complement, low byte
        // first: 5 bytes are announced as 05 00 FA FF.
        if (kind == 0) {
            in.toByte();
            uint8_t b[4];
            for (uint8_t& byte : b) {
                if (!in.byte(&byte)) return false;
            }
            const size_t length = size_t(b[0]) | size_t(b[1]) << 8;
            if ((length ^ (size_t(b[2]) | size_t(b[3]) << 8)) != 0xFFFF || out->size() + length > limit) return false;
            for (size_t k = 0; k < length; ++k) {
                uint8_t byte = 0;
                if (!in.byte(&byte)) return false;
                out->push_back(byte);
            }
            continue;
        }
        Code lengths, distances;
        // Kind 1 uses the fixed codes, kind 2 reads its own from the stream, and kind 3 is
        // refused.
        if (kind == 1 ? !fixedCodes(&lengths, &distances) : kind != 2 || !dynamicCodes(in, &lengths, &distances)) {
            return false;
        }
        if (!inflateCodes(in, lengths, distances, out, limit)) return false;
    }
    return true;
}

// --- rows ------------------------------------------------------------------------------------------

int paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Works in place from the top, since each row is predicted from finished bytes to its left and
// above. raw must hold height rows of one filter byte and stride bytes, which decodePng checks
// beforehand.
bool unfilter(std::vector<uint8_t>& raw, int width, int height, int bpp)
{
    const size_t stride = size_t(width) * bpp;
    // Stands in for the row above the first one, which counts as all zeros.
    std::vector<uint8_t> zero(stride, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &raw[size_t(y) * (stride + 1)];
        const uint8_t filter = row[0];
        uint8_t* line = row + 1;
        const uint8_t* above = y == 0 ? zero.data() : line - (stride + 1);
        for (size_t x = 0; x < stride; ++x) {
            // Neighbours are bpp bytes apart, so that red is predicted from red; the first pixel
            // has zeros to its left.
            const int a = x >= size_t(bpp) ? line[x - bpp] : 0, b = above[x], c = x >= size_t(bpp) ? above[x - bpp] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: predicted = 0; break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = paeth(a, b, c); break;
                default: return false;
            }
            // The sum wraps at 256: 200 + 100 gives 44.
            line[x] = static_cast<uint8_t>(line[x] + predicted);
        }
    }
    return true;
}

bool fail(std::string* error, const std::string& why)
{
    *error = why;
    return false;
}

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The largest picture read: far more than the window's art, small enough to hold.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

}  // namespace

// Gathers the IDAT bodies while walking the chunks, then inflates, checks and unfilters them, and
// widens the pixels to RGBA last.
bool decodePng(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgba, int* width, int* height, std::string* error)
{
    if (file.size() < 8 || !std::equal(file.begin(), file.begin() + 8, kSignature)) return fail(error, "not a PNG file");
    uint32_t w = 0, h = 0;
    int bpp = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // 12 bytes are the least a chunk takes: length, type and CRC. Passing this also keeps the
        // subtraction below from wrapping.
        if (at + 12 > file.size()) return fail(error, "the file ends inside a chunk");
        const uint32_t length = bigEndian(&file[at]);
        if (length > file.size() - at - 12) return fail(error, "the file ends inside a chunk");
        const uint8_t* type = &file[at + 4];
        const uint8_t* body = type + 4;
        if (crc32(type, 4 + size_t(length)) != bigEndian(body + length)) return fail(error, "a chunk is damaged");
        // Chunks of other types are skipped, but only after their CRC has matched.
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR") {
            if (length != 13) return fail(error, "a broken header");
            w = bigEndian(body);
            h = bigEndian(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return fail(error, "only 8-bit RGB and RGBA pictures without interlacing are read");
            }
            bpp = colour == 6 ? 4 : 3;
            // The product is taken in 64 bits so it cannot wrap; the limit also keeps each side
            // small enough for the int casts below.
            if (w == 0 || h == 0 || uint64_t(w) * h > kMaxPixels) return fail(error, "no picture of a size to hold");
        } else if (name == "IDAT") {
            // One zlib stream may be split anywhere between IDAT chunks, so it is joined before
            // decoding.
            compressed.insert(compressed.end(), body, body + length);
        } else if (name == "IEND") {
            ended = true;
        }
        at += 12 + size_t(length);
    }
    if (bpp == 0) return fail(error, "no header");
    // Two header bytes and four of Adler-32 are the least. The header must name deflate, be a
    // multiple of 31 (0x78 0x01 is 30721 = 31 * 991) and ask for no preset dictionary.
    if (compressed.size() < 6 || (compressed[0] & 0x0F) != 8 || (compressed[0] * 256 + compressed[1]) % 31 != 0 ||
        (compressed[1] & 0x20) != 0) {
        return fail(error, "the pixels are not a zlib stream");
    }
    const size_t rowBytes = size_t(w) * bpp + 1;
    std::vector<uint8_t> raw;
    raw.reserve(rowBytes * h);
    // The limit stops too much data and the size comparison catches too little, so each row is
    // complete before unfilter indexes it.
    if (!inflate(compressed.data() + 2, compressed.size() - 6, &raw, rowBytes * h) || raw.size() != rowBytes * h) {
        return fail(error, "the pixels are damaged");
    }
    // The checksum covers the rows as filtered, so it must be compared before unfilter changes
    // them.
    if (adler32(raw) != bigEndian(&compressed[compressed.size() - 4])) return fail(error, "the pixels are damaged");
    if (!unfilter(raw, static_cast<int>(w), static_cast<int>(h), bpp)) return fail(error, "a row has an unknown filter");
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    // Reached only after every check, so a failed read leaves the caller's picture and size
    // untouched.
    rgba->resize(size_t(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* line = &raw[size_t(y) * rowBytes + 1];
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = line + size_t(x) * bpp;
            uint8_t* out = &(*rgba)[(size_t(y) * w + x) * 4];
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out[3] = bpp == 4 ? p[3] : 255;
        }
    }
    return true;
}

}  // namespace os
