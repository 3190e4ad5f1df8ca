// SPDX-License-Identifier: GPL-3.0-or-later
// GamesWon.txt: reading its byte layout without trusting its counts, and writing numbers in it.
#include "game/RecordFile.h"

#include "game/LostEntry.h"
#include "store/InstallFolder.h"

namespace {

constexpr size_t kNumberSize = 4;
constexpr size_t kHeaderSize = 2 * kNumberSize;

int32_t readNumber(const uint8_t* bytes)
{
    uint32_t bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                    static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return toSigned(bits);
}

// Takes count numbers from the bytes at offset; false, leaving numbers alone, when they are not all
// there. The byte count is never computed, so no count can overflow it or ask for a huge buffer.
bool readSection(const uint8_t* bytes, size_t size, size_t& offset, int32_t count, std::vector<int32_t>& numbers)
{
    if (count <= 0) return true;
    size_t wanted = static_cast<size_t>(count);
    if ((size - offset) / kNumberSize < wanted) return false;
    numbers.reserve(wanted);
    for (size_t i = 0; i < wanted; ++i, offset += kNumberSize) numbers.push_back(readNumber(bytes + offset));
    return true;
}

}  // namespace

RecordFileContents parseRecordFile(const uint8_t* bytes, size_t size)
{
    RecordFileContents contents;
    if (bytes == nullptr || size < kHeaderSize) return contents;
    int32_t wonCount = readNumber(bytes);
    int32_t lostCount = readNumber(bytes + kNumberSize);
    size_t offset = kHeaderSize;
    if (!readSection(bytes, size, offset, wonCount, contents.won)) return contents;
    contents.complete = readSection(bytes, size, offset, lostCount, contents.lost);
    contents.wholeFile = contents.complete && offset == size;
    return contents;
}

std::vector<uint8_t> encodeRecordNumbers(const int32_t* numbers, size_t count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(count * kNumberSize);
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits = static_cast<uint32_t>(numbers[i]);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
    return bytes;
}

std::wstring recordFilePath() { return installFolder + L"\\GamesWon.txt"; }
