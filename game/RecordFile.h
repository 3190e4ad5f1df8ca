// SPDX-License-Identifier: GPL-3.0-or-later
// GamesWon.txt, the binary record of won and lost game numbers: its place and its byte layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every deal has a number from 0 to this; anything else in the file is damage.
constexpr int32_t HIGHEST_GAME_NUMBER = 999999;

// What a record file holds, section by section. A won section that did not arrive whole is left
// empty with everything after it (where it ends cannot be known); of a lost section cut short, the
// numbers that are there are kept. Numbers that are no game number are dropped.
struct RecordFileContents {
    std::vector<int32_t> won;   // in file order
    std::vector<int32_t> lost;  // plain game numbers, in file order
    bool complete = false;      // the header and both sections arrived whole
    bool wholeFile = false;     // complete, nothing follows the lost section, and nothing was dropped
    std::string damage;         // why the file is not whole, in words; empty when it is
};

// Reads the layout: W and L (signed 32-bit, little-endian), then W won and L lost numbers. A count
// of zero or below is an empty section; a count larger than the bytes that follow is a short read.
RecordFileContents parseRecordFile(const uint8_t* bytes, size_t size);

// The bytes of a record file holding the lists (lost numbers plain, in the order given).
std::vector<uint8_t> encodeRecordFile(const std::vector<int32_t>& won, const std::vector<int32_t>& lost);

// The numbers as consecutive little-endian signed 32-bit values.
std::vector<uint8_t> encodeRecordNumbers(const int32_t* numbers, size_t count);

// "%s\GamesWon.txt" in the install folder.
std::wstring recordFilePath();
