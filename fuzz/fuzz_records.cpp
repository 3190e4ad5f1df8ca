// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as GamesWon.txt, read and merged into the lists as the loader does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/LostEntry.h"
#include "game/RecordFile.h"
#include "game/Records.h"

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

// The lists as the rest of the game relies on them: wins ascending and unique, each lost game once,
// never one that is also won, every age in its nine bits.
void checkLists(const Records& records)
{
    const GVector<int>& won = records.wonGames;
    const GVector<int>& lost = records.lostGames;
    for (int32_t i = 1; i < won.iSize; ++i) require(won.storage[i - 1] < won.storage[i]);
    for (int32_t i = 0; i < lost.iSize; ++i) {
        int32_t number = lostGameNumber(lost.storage[i]);
        require(!std::binary_search(won.storage, won.storage + won.iSize, number));
        for (int32_t j = 0; j < i; ++j) require(lostGameNumber(lost.storage[j]) != number);
    }
    require(records.lossSequence >= 0 && records.lossSequence <= LOSS_AGE_LIMIT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordFileContents contents = parseRecordFile(data, size);
    // What is taken fits in the file and is a game number; a file not read whole says why.
    if (!contents.won.empty() || !contents.lost.empty()) require(size >= 8 + 4 * (contents.won.size() + contents.lost.size()));
    for (const std::vector<int32_t>* section : {&contents.won, &contents.lost}) {
        for (int32_t number : *section) require(number >= 0 && number <= HIGHEST_GAME_NUMBER);
    }
    require(contents.wholeFile == contents.damage.empty());
    if (contents.wholeFile) require(contents.complete);

    Records records;
    records.merge(contents);
    checkLists(records);
    // A second load of the same file adds nothing.
    int32_t wonCount = records.wonGames.iSize;
    int32_t lostCount = records.lostGames.iSize;
    records.merge(contents);
    require(records.wonGames.iSize == wonCount && records.lostGames.iSize == lostCount);
    return 0;
}
