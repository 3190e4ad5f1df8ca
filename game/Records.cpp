// SPDX-License-Identifier: GPL-3.0-or-later
// The game records: options and statistics taken over from the settings and handed back, the won and
// lost lists, and their file GamesWon.txt.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/LostEntry.h"
#include "game/RecordFile.h"
#include "game/Records.h"
#include "lib/quickSort.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/hivefile.h"
#include "store/Settings.h"

namespace {

constexpr int32_t kHighestCardBack = THEME_COUNT - 1;
constexpr int32_t kFastestAnimation = 10;
// A count above this is damage: more games than a lifetime of play holds (one a second for 31
// years). The phone took every count above 998 for damage, so that its 999th game set the
// statistics back to nothing; play can reach any count below this, and from here it never comes
// near the end of the 32 bits.
constexpr int32_t kHighestGameCount = 999999999;

int32_t clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// A stored value that play cannot have made is damage: the load repairs it as it always has, says
// so, and keeps the registry as it was beside the repaired one.
int32_t repaired(const char* name, int32_t stored, int32_t taken, const char* why)
{
    if (stored != taken) {
        os::reportRepairedHiveValue(std::string(name) + " was " + std::to_string(stored) + ", " + why + ": it is taken as " +
                                    std::to_string(taken));
    }
    return taken;
}

bool isCount(int32_t value) { return value >= 0 && value <= kHighestGameCount; }

// A switch is stored as 1 (on) or 0 (off); anything else counts as off, as it always has.
void checkSwitch(const char* name, int32_t stored)
{
    if (stored != 0 && stored != 1) repaired(name, stored, 0, "neither 1 (on) nor 0 (off)");
}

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

// A record file that was not read whole waits, as it is, until a copy of it is kept beside it.
bool damagedFileWaits = false;
std::string damageOfFile;

bool keepDamagedRecordFile()
{
    if (!damagedFileWaits) return true;
    damagedFileWaits = !os::keepDamagedCopy(recordFilePath().c_str(), damageOfFile);
    return !damagedFileWaits;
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
bool writeRecords(GVector<int>& won, GVector<int>& lost, bool sortLostByAge = true)
{
    if (!keepDamagedRecordFile()) return false;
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

void GameController::setCardBackChoice(int32_t index) { cardBackChoice = clamp(index, 0, kHighestCardBack); }

void GameController::loadRecords()
{
    // A controller made apart from the start-up (a fuzz target's) has no record to take over.
    if (settings == nullptr) return;
    Settings& record = *settings;
    setCardBackChoice(record.CardBack);
    repaired("CardBack", record.CardBack, cardBackChoice, "out of its range 0 to 8");
    application->game->currentTheme = cardBackChoice;
    animationSpeed = repaired("AnimationSpeed", record.AnimationSpeed, clamp(record.AnimationSpeed, 0, kFastestAnimation),
                              "out of its range 0 to 10");
    // Compared with the games played as stored, before those are checked.
    if (!isCount(record.GamesWon) || record.GamesWon > record.GamesPlayed) {
        record.GamesWon = repaired("GamesWon", record.GamesWon, 0, "more than the games played, or no count");
    }
    gamesWon = record.GamesWon;
    if (!isCount(record.GamesPlayed)) record.GamesPlayed = repaired("GamesPlayed", record.GamesPlayed, 0, "no count");
    gamesPlayed = record.GamesPlayed;
    checkSwitch("SoundsOn", record.SoundsOn);
    checkSwitch("AutoplayHomecells", record.AutoplayHomecells);
    soundsOn = record.SoundsOn == 1;
    autoplay = record.AutoplayHomecells == 1;
    if (!isCount(record.LongestStreak)) record.LongestStreak = repaired("LongestStreak", record.LongestStreak, 0, "no count");
    if (!isCount(record.CurrentStreak)) record.CurrentStreak = repaired("CurrentStreak", record.CurrentStreak, 0, "no count");
    longestStreak = record.LongestStreak;
    currentStreak = record.CurrentStreak;
    gameNumber = record.GameNum;

    std::vector<uint8_t> bytes;
    if (readRecordFile(bytes)) {
        RecordFileContents contents = parseRecordFile(bytes.data(), bytes.size());
        // What the rewrite would drop stays beside it; what can still be read is merged.
        damagedFileWaits = !contents.wholeFile;
        damageOfFile = contents.damage;
        mergeRecordFile(*this, contents);
    } else {
        damagedFileWaits = false;  // nothing there to keep
    }
    saveRecordsOrTell();
}

void mergeRecordFile(GameController& controller, const RecordFileContents& contents)
{
    const int32_t current = controller.gameNumber;
    for (int32_t won : contents.won) {
        controller.gameNumber = won;
        controller.recordWin();
    }
    controller.gameNumber = current;
    for (int32_t lost : contents.lost) controller.recordLoss(lost);
}

// Step 1 of a save: the controller into the settings record.
static void fillSettingsRecord(const GameController& gc, Settings& record)
{
    record.CardBack = gc.application->game->currentTheme;
    record.AnimationSpeed = gc.animationSpeed;
    record.GamesWon = gc.gamesWon;
    record.GamesPlayed = gc.gamesPlayed;
    record.SoundsOn = gc.soundsOn ? 1 : 0;
    record.AutoplayHomecells = gc.autoplay ? 1 : 0;
    record.LongestStreak = gc.longestStreak;
    record.CurrentStreak = gc.currentStreak;
    record.GameNum = gc.gameNumber;
}

void keptProgress(const GameController& gc, std::vector<int32_t>* numbers)
{
    numbers->clear();
    if (settings == nullptr || gc.application == nullptr || gc.application->game == nullptr) return;
    Settings record = *settings;
    fillSettingsRecord(gc, record);
    const int32_t fields[] = {record.MinorVersion,      record.MajorVersion,  record.CardBack,
                              record.AnimationSpeed,    record.SoundsOn,      record.AutoplayHomecells,
                              record.LongestStreak,     record.CurrentStreak, record.GamesPlayed,
                              record.GamesWon,          record.GameNum,       gc.wonGames.iSize,
                              gc.lostGames.iSize};
    numbers->assign(std::begin(fields), std::end(fields));
    numbers->insert(numbers->end(), gc.wonGames.storage, gc.wonGames.storage + gc.wonGames.iSize);
    const size_t lostAt = numbers->size();
    for (int32_t i = 0; i < gc.lostGames.iSize; ++i) numbers->push_back(lostGameNumber(gc.lostGames.storage[i]));
    std::sort(numbers->begin() + static_cast<long>(lostAt), numbers->end());
}

bool saveKeptProgress(GameController& gc)
{
    if (settings == nullptr) return false;
    fillSettingsRecord(gc, *settings);
    bool fileWritten = writeRecords(gc.wonGames, gc.lostGames, false);
    bool registryWritten = saveSettings(*settings);
    return fileWritten && registryWritten;
}

bool GameController::saveRecords()
{
    if (settings == nullptr) return false;
    Settings& record = *settings;
    fillSettingsRecord(*this, record);
    bool fileWritten = writeRecords(wonGames, lostGames);
    // The registry is written even when the file was not.
    bool registryWritten = saveSettings(record);
    return fileWritten && registryWritten;
}

void GameController::saveRecordsOrTell()
{
    // The device tells of every file it could not replace, with the cause, on standard error (and
    // on the desktop once a session); the game goes on and saves again later.
    if (settings != nullptr) saveRecords();
}

void GameController::recordWin()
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

void GameController::recordLoss(int32_t number)
{
    // An entry holds only the low 23 bits of a number; the checks look at what it would hold.
    const int32_t stored = storableLostNumber(number);
    if (contains(wonGames, number) || contains(wonGames, stored) || findLoss(lostGames, stored) >= 0) return;
    if (lossSequence >= LOSS_AGE_LIMIT || lossSequence < 0) lossSequence = renumberLosses(lostGames);
    const int32_t size = lostGames.iSize;
    lostGames[size] = packLostEntry(stored, lossSequence);
    if (lostGames.iSize == size + 1) ++lossSequence;
}

void GameController::trimLostGames()
{
    if (lostGames.iSize == 0) return;
    quickSort(lostGames.storage, 0, lostGames.iSize - 1, byRecency);
    lostGames.storage[0] = lostGames.storage[lostGames.iSize - 1];
    lostGames.popBack();
}
