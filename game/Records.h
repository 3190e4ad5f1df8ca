// SPDX-License-Identifier: GPL-3.0-or-later
// The won and lost lists: the games won in ascending order, each once, and the games lost as packed
// entries with their ages, none also won; the merge of a record file's lists into them, and the file.
#pragma once

#include <cstdint>
#include <string>

#include "game/RecordFile.h"
#include "lib/GVector.h"

// The won list is emptied with the lost list once it holds this many; the lost list loses its oldest
// entry at each deal while it holds more.
constexpr int32_t LIST_LIMIT = 500;

class Records {
public:
    Records() : wonGames(4), lostGames(4) {}

    void recordWin(int32_t gameNumber);
    void recordLoss(int32_t gameNumber);
    // Drops the oldest lost entry.
    void trimLostGames();
    // Each won number in file order is recorded as won, then each lost number as lost; duplicates and
    // losses of won games are rejected as usual.
    void merge(const RecordFileContents& contents);
    // Merges GamesWon.txt when it opens, as far as it can still be read; a file not read whole waits
    // to be kept beside its rewrite.
    void mergeFile();
    // Writes GamesWon.txt from the lists; the lost section goes out in the list's order of the moment,
    // after which the list is left sorted by age (unless asked to keep its order). False when any of it
    // could not be written: the file then keeps its previous complete content.
    bool writeFile(bool sortLostByAge = true);

    GVector<int> wonGames;
    GVector<int> lostGames;
    // Losses recorded since the program started; the low 9 bits of each lost entry.
    int32_t lossSequence = 0;
    int32_t wonListLimit = LIST_LIMIT;
    int32_t lostListLimit = LIST_LIMIT;
    // A record file that was not read whole waits, as it is, until a copy of it is kept beside it,
    // with why it is not whole.
    bool damagedFileWaits = false;
    std::string damageOfFile;
};
