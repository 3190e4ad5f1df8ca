// SPDX-License-Identifier: GPL-3.0-or-later
// GamesWon.txt, the binary record of won and lost game numbers: its place and its byte layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a record file holds, section by section. A section that did not arrive whole is left empty,
// and so is everything after it.
struct RecordFileContents {
    std::vector<int32_t> won;   // in file order
    std::vector<int32_t> lost;  // plain game numbers, in file order
    bool complete = false;      // the header and both sections arrived whole
    bool wholeFile = false;     // complete, and nothing follows the lost section
};

// Reads the layout: W and L (signed 32-bit, little-endian), then W won and L lost numbers. A count
// of zero or below is an empty section; a count larger than the bytes that follow is a short read.
RecordFileContents parseRecordFile(const uint8_t* bytes, size_t size);

// The numbers as consecutive little-endian signed 32-bit values.
std::vector<uint8_t> encodeRecordNumbers(const int32_t* numbers, size_t count);

// "%s\GamesWon.txt" in the install folder.
std::wstring recordFilePath();
