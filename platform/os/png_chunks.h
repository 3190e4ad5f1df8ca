// SPDX-License-Identifier: GPL-3.0-or-later
// What the PNG codecs without libpng share: the chunks' CRC-32, the zlib stream's Adler-32, and
// chunks written and big-endian numbers read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace os {

// Builds and reads the parts of a PNG file that surround the pixels. putChunk writes a body's
// length with putBigEndian, then the type and body, then the crc32 of those last two; bigEndian
// reads such numbers back. adler32 sums the uncompressed bytes of a zlib stream. The functions
// keep no state between calls except the CRC table, made once on first use.
inline uint32_t crc32(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

inline uint32_t adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

inline void putBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // An offset, not a pointer: the inserts below may move the vector's storage. The CRC starts
    // here, so it leaves out the length field.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace os
