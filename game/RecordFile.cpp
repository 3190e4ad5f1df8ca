// SPDX-License-Identifier: GPL-3.0-or-later
// GamesWon.txt: reading its byte layout without trusting its counts, and writing numbers in it.
#include "game/RecordFile.h"

#include <string>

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

// Takes count numbers from the bytes at offset, or as many as are there when not all are (answering
// false). The byte count is never computed, so no count can overflow it or ask for a huge buffer.
bool readSection(const uint8_t* bytes, size_t size, size_t& offset, int32_t count, std::vector<int32_t>& numbers)
{
    if (count <= 0) return true;
    const size_t there = (size - offset) / kNumberSize;
    const size_t wanted = static_cast<size_t>(count);
    const size_t taken = wanted < there ? wanted : there;
    numbers.reserve(taken);
    for (size_t i = 0; i < taken; ++i, offset += kNumberSize) numbers.push_back(readNumber(bytes + offset));
    return taken == wanted;
}

bool isGameNumber(int32_t number) { return number >= 0 && number <= HIGHEST_GAME_NUMBER; }

// Drops what is no game number; answers how many went.
size_t dropNonGameNumbers(std::vector<int32_t>& numbers)
{
    const size_t before = numbers.size();
    size_t kept = 0;
    for (int32_t number : numbers) {
        if (isGameNumber(number)) numbers[kept++] = number;
    }
    numbers.resize(kept);
    return before - kept;
}

std::string plural(size_t count, const char* thing) { return std::to_string(count) + " " + thing + (count == 1 ? "" : "s"); }

}  // namespace

RecordFileContents parseRecordFile(const uint8_t* bytes, size_t size)
{
    RecordFileContents contents;
    if (bytes == nullptr || size < kHeaderSize) {
        contents.damage = size == 0 ? "is empty" : "is shorter than its header";
        return contents;
    }
    int32_t wonCount = readNumber(bytes);
    int32_t lostCount = readNumber(bytes + kNumberSize);
    size_t offset = kHeaderSize;
    std::vector<std::string> damage;
    if (!readSection(bytes, size, offset, wonCount, contents.won)) {
        // Where the won games end is lost with the count: nothing after the header can be trusted.
        contents.won.clear();
        contents.damage = "says it holds " + plural(static_cast<size_t>(wonCount), "won game") +
                          ", more than the file has room for";
        return contents;
    }
    contents.complete = readSection(bytes, size, offset, lostCount, contents.lost);
    if (!contents.complete) damage.push_back("has its lost games cut short");
    if (contents.complete && offset != size) damage.push_back("holds " + plural(size - offset, "byte") + " after its records");
    const size_t dropped = dropNonGameNumbers(contents.won) + dropNonGameNumbers(contents.lost);
    if (dropped > 0) damage.push_back("holds " + plural(dropped, "number") + " that are no game number (0 to 999999), dropped");
    for (size_t i = 0; i < damage.size(); ++i) contents.damage += (i == 0 ? "" : "; ") + damage[i];
    contents.wholeFile = damage.empty();
    return contents;
}

std::vector<uint8_t> encodeRecordFile(const std::vector<int32_t>& won, const std::vector<int32_t>& lost)
{
    const int32_t header[] = {static_cast<int32_t>(won.size()), static_cast<int32_t>(lost.size())};
    std::vector<uint8_t> bytes = encodeRecordNumbers(header, 2);
    for (const std::vector<int32_t>* section : {&won, &lost}) {
        std::vector<uint8_t> numbers = encodeRecordNumbers(section->data(), section->size());
        bytes.insert(bytes.end(), numbers.begin(), numbers.end());
    }
    return bytes;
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
