// PNG writing without libpng, for the WebAssembly build of the headless program (emscripten has no
// libpng of its own offline): the same pixels in an uncompressed PNG, written atomically.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/Png.h"
#include "platform/os/device.h"

namespace headless {

namespace {

// The largest stored deflate block.
constexpr size_t kBlockBytes = 65535;

// The register is inverted on entry and again on return, so the result of one call can be passed
// as crc to the next to carry on over split data. With the default of 0 the register starts at all
// ones.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    // Built on the first call and kept: entry n is the remainder left after the eight bits of n
    // are shifted out, so the loop below handles a byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Both sums are reduced at each byte, which keeps them below 65521, so each fits its 16-bit half
// of the result. Empty data gives 1.
uint32_t adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data; typeAt marks
// where that range starts in out. The type must have at least four characters.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + typeAt, 4 + data.size()));
}

// The image's rows, each after its filter byte (none), as a zlib stream of stored blocks.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t done = 0;
    // The body runs before the test, so empty input still gets the one final block a deflate
    // stream needs. For 70000 bytes the first block holds 65535 and is not last; the second holds
    // 4465 and is marked last.
    do {
        size_t size = std::min(kBlockBytes, raw.size() - done);
        bool last = done + size == raw.size();
        out.push_back(last ? 1 : 0);
        // Stored blocks give their length low byte first, then its complement, unlike the
        // big-endian numbers elsewhere in the file. 65535 is the most these two bytes can hold.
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

bool writePng565(const std::string& path, const uint16_t* pixels, int width, int height, int scale)
{
    if (scale < 1) scale = 1;
    const uint32_t outWidth = static_cast<uint32_t>(width * scale), outHeight = static_cast<uint32_t>(height * scale);
    std::vector<uint8_t> raw;
    // Three bytes a pixel and a filter byte for each row: 176 x 220 at scale 2 takes (352 * 3 + 1)
    // * 440 = 465080 bytes.
    raw.reserve((size_t(outWidth) * 3 + 1) * outHeight);
    for (int y = 0; y < height; ++y) {
        // The leading 0 is the row's filter byte. It is part of row, so the vertical repeat below
        // gives each copy its own.
        std::vector<uint8_t> row = {0};
        for (int x = 0; x < width; ++x) {
            uint8_t rgb[3];
            widen565(pixels[y * width + x], rgb);
            for (int s = 0; s < scale; ++s) row.insert(row.end(), rgb, rgb + 3);
        }
        for (int s = 0; s < scale; ++s) raw.insert(raw.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> header;
    putBigEndian(header, outWidth);
    putBigEndian(header, outHeight);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filtering, no interlace
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", storedZlib(raw));
    putChunk(file, "IEND", {});
    return os::writeFileAtomically(path, file);
}

}  // namespace headless
