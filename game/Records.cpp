// SPDX-License-Identifier: GPL-3.0-or-later
// The won and lost lists and their file GamesWon.txt.
#include "game/Records.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/LostEntry.h"
#include "game/RecordFile.h"
#include "lib/quickSort.h"
#include "platform/os/device.h"
#include "platform/os/files.h"

namespace {

bool contains(const GVector<int>& numbers, int32_t number)
{
    return std::find(numbers.storage, numbers.storage + numbers.iSize, number) != numbers.storage + numbers.iSize;
}

// The index of the first lost entry of the game, or -1.
int32_t findLoss(const GVector<int>& lost, int32_t gameNumber)
{
    for (int32_t i = 0; i < lost.iSize; ++i) {
        if (lostGameNumber(lost.storage[i]) == gameNumber) return i;
    }
    return -1;
}

void removeAt(GVector<int>& numbers, int32_t index)
{
    for (int32_t i = index; i + 1 < numbers.iSize; ++i) numbers.storage[i] = numbers.storage[i + 1];
    numbers.popBack();
}

// When the next age would not fit into its 9 bits, the entries are given the ages 0, 1, 2, ... again
// in the order of their ages, keeping their places in the list, and the count goes on after them.
// Beyond 511 entries the oldest ones share age 0, so that the newest still follow one another. Then
// this runs at every loss, so the ranks are counted out by age (equal ages in list order) in linear
// time: a damaged file with thousands of losses must not stall the load.
int32_t renumberLosses(GVector<int>& lost)
{
    const int32_t count = lost.iSize;
    std::array<int32_t, LOSS_AGE_LIMIT> nextRank{};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t age = lostEntryAge(lost.storage[i]);
        if (age + 1 < LOSS_AGE_LIMIT) ++nextRank[static_cast<size_t>(age + 1)];
    }
    for (size_t age = 1; age < nextRank.size(); ++age) nextRank[age] += nextRank[age - 1];
    const int32_t shared = count > LOSS_AGE_MASK ? count - LOSS_AGE_MASK : 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t& entry = lost.storage[i];
        const int32_t rank = nextRank[static_cast<size_t>(lostEntryAge(entry))]++;
        entry = packLostEntry(lostGameNumber(entry), std::max(0, rank - shared));
    }
    return count - shared;
}

// Reads the whole file; false when it does not open.
bool readRecordFile(std::vector<uint8_t>& bytes)
{
    os::HANDLE file = os::CreateFileW(recordFilePath().c_str(), os::GENERIC_READ, 0, nullptr, os::OPEN_EXISTING,
                                      os::FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == os::INVALID_HANDLE_VALUE) return false;
    uint8_t chunk[4096];
    os::DWORD read = 0;
    while (os::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    os::CloseHandle(file);
    return true;
}

bool keepDamagedRecordFile(Records& records)
{
    if (!records.damagedFileWaits) return true;
    records.damagedFileWaits = !os::keepDamagedCopy(recordFilePath().c_str(), records.damageOfFile);
    return !records.damagedFileWaits;
}

bool writeWhole(os::HANDLE file, const std::vector<uint8_t>& bytes)
{
    os::DWORD written = 0;
    return os::WriteFile(file, bytes.data(), static_cast<os::DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Writes GamesWon.txt from the lists; the lost section goes out in the list's order of the moment,
// after which the list is left sorted by age (unless asked to keep its order). False when any of it
// could not be written: the file then keeps its previous complete content.
bool writeRecords(Records& records, bool sortLostByAge)
{
    if (!keepDamagedRecordFile(records)) return false;
    GVector<int>& won = records.wonGames;
    GVector<int>& lost = records.lostGames;
    os::HANDLE file = os::CreateFileW(recordFilePath().c_str(), os::GENERIC_WRITE, 0, nullptr, os::OPEN_ALWAYS,
                                      os::FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == os::INVALID_HANDLE_VALUE) return false;
    const int32_t header[] = {won.iSize, lost.iSize};
    bool whole = writeWhole(file, encodeRecordNumbers(header, 2));
    if (whole && won.iSize != 0) {
        whole = writeWhole(file, encodeRecordNumbers(won.storage, static_cast<size_t>(won.iSize)));
    }
    if (whole && lost.iSize != 0) {
        std::vector<int32_t> numbers(lost.storage, lost.storage + lost.iSize);
        if (sortLostByAge) quickSort(lost.storage, 0, lost.iSize - 1, byRecency);
        for (int32_t& entry : numbers) entry = lostGameNumber(entry);
        whole = writeWhole(file, encodeRecordNumbers(numbers.data(), numbers.size()));
    }
    os::SetEndOfFile(file);
    bool closed = os::CloseHandle(file);
    return whole && closed;
}

}  // namespace

void Records::merge(const RecordFileContents& contents)
{
    for (int32_t won : contents.won) recordWin(won);
    for (int32_t lost : contents.lost) recordLoss(lost);
}

void Records::mergeFile()
{
    std::vector<uint8_t> bytes;
    if (readRecordFile(bytes)) {
        RecordFileContents contents = parseRecordFile(bytes.data(), bytes.size());
        // What the rewrite would drop stays beside it; what can still be read is merged.
        damagedFileWaits = !contents.wholeFile;
        damageOfFile = contents.damage;
        merge(contents);
    } else {
        damagedFileWaits = false;  // nothing there to keep
    }
}

bool Records::writeFile(bool sortLostByAge) { return writeRecords(*this, sortLostByAge); }

void Records::recordWin(int32_t gameNumber)
{
    int32_t at = 0;
    for (; at < wonGames.iSize; ++at) {
        if (wonGames.storage[at] == gameNumber) return;
        if (wonGames.storage[at] > gameNumber) break;
    }
    const int32_t size = wonGames.iSize;
    wonGames[size] = gameNumber;  // grows the list by one
    if (wonGames.iSize != size + 1) return;
    for (int32_t i = size; i > at; --i) wonGames.storage[i] = wonGames.storage[i - 1];
    wonGames.storage[at] = gameNumber;

    int32_t loss = findLoss(lostGames, gameNumber);
    if (loss >= 0) removeAt(lostGames, loss);
}

void Records::recordLoss(int32_t number)
{
    // An entry holds only the low 23 bits of a number; the checks look at what it would hold.
    const int32_t stored = storableLostNumber(number);
    if (contains(wonGames, number) || contains(wonGames, stored) || findLoss(lostGames, stored) >= 0) return;
    if (lossSequence >= LOSS_AGE_LIMIT || lossSequence < 0) lossSequence = renumberLosses(lostGames);
    const int32_t size = lostGames.iSize;
    lostGames[size] = packLostEntry(stored, lossSequence);
    if (lostGames.iSize == size + 1) ++lossSequence;
}

void Records::trimLostGames()
{
    if (lostGames.iSize == 0) return;
    quickSort(lostGames.storage, 0, lostGames.iSize - 1, byRecency);
    lostGames.storage[0] = lostGames.storage[lostGames.iSize - 1];
    lostGames.popBack();
}
