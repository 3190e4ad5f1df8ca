// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play: its making, the options and statistics taken over from the settings and handed
// back, clearing the table, the deal of a game number and the step table.
#include "game/GameController.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "cards/Random.h"
#include "game/LostEntry.h"
#include "game/MoveFeedback.h"
#include "platform/os/clock.h"
#include "platform/os/hivefile.h"
#include "rules/Deal.h"
#include "store/Settings.h"

namespace {

constexpr int32_t kGameNumbers = 1000000;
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

}  // namespace

GameController::GameController(MoveFeedback& feedback, Settings* settings) : feedback(feedback), settings(settings)
{
    loadRecords();
}

void GameController::setCardBackChoice(int32_t index) { cardBackChoice = clamp(index, 0, kHighestCardBack); }

void GameController::loadRecords()
{
    // A game made apart from the start-up (a test's) has no record to take over.
    if (settings == nullptr) return;
    Settings& record = *settings;
    setCardBackChoice(record.CardBack);
    repaired("CardBack", record.CardBack, cardBackChoice, "out of its range 0 to 8");
    view.currentTheme = cardBackChoice;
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
    state.autoplay = record.AutoplayHomecells == 1;
    if (!isCount(record.LongestStreak)) record.LongestStreak = repaired("LongestStreak", record.LongestStreak, 0, "no count");
    if (!isCount(record.CurrentStreak)) record.CurrentStreak = repaired("CurrentStreak", record.CurrentStreak, 0, "no count");
    longestStreak = record.LongestStreak;
    currentStreak = record.CurrentStreak;
    state.gameNumber = record.GameNum;

    records.mergeFile();
    saveRecordsOrTell();
}

void GameController::fillSettingsRecord(Settings& record) const
{
    record.CardBack = view.currentTheme;
    record.AnimationSpeed = animationSpeed;
    record.GamesWon = gamesWon;
    record.GamesPlayed = gamesPlayed;
    record.SoundsOn = soundsOn ? 1 : 0;
    record.AutoplayHomecells = state.autoplay ? 1 : 0;
    record.LongestStreak = longestStreak;
    record.CurrentStreak = currentStreak;
    record.GameNum = state.gameNumber;
}

bool GameController::saveRecords()
{
    if (settings == nullptr) return false;
    fillSettingsRecord(*settings);
    bool fileWritten = records.writeFile();
    // The registry is written even when the file was not.
    bool registryWritten = saveSettings(*settings);
    return fileWritten && registryWritten;
}

void GameController::saveRecordsOrTell()
{
    // The device tells of every file it could not replace, with the cause, on standard error (and
    // on the desktop once a session); the game goes on and saves again later.
    if (settings != nullptr) saveRecords();
}

std::vector<int32_t> GameController::keptProgress() const
{
    std::vector<int32_t> numbers;
    if (settings == nullptr) return numbers;
    Settings record = *settings;
    fillSettingsRecord(record);
    const GVector<int>& won = records.wonGames;
    const GVector<int>& lost = records.lostGames;
    const int32_t fields[] = {record.MinorVersion,   record.MajorVersion,  record.CardBack,
                              record.AnimationSpeed, record.SoundsOn,      record.AutoplayHomecells,
                              record.LongestStreak,  record.CurrentStreak, record.GamesPlayed,
                              record.GamesWon,       record.GameNum,       won.iSize,
                              lost.iSize};
    numbers.assign(std::begin(fields), std::end(fields));
    numbers.insert(numbers.end(), won.storage, won.storage + won.iSize);
    const size_t lostAt = numbers.size();
    for (int32_t i = 0; i < lost.iSize; ++i) numbers.push_back(lostGameNumber(lost.storage[i]));
    std::sort(numbers.begin() + static_cast<std::ptrdiff_t>(lostAt), numbers.end());
    return numbers;
}

bool GameController::saveKeptProgress()
{
    if (settings == nullptr) return false;
    fillSettingsRecord(*settings);
    bool fileWritten = records.writeFile(false);
    bool registryWritten = saveSettings(*settings);
    return fileWritten && registryWritten;
}

void GameController::clearBoard()
{
    state.table = rules::Table{};
    rules::resetCursor(state);
    if (records.wonGames.iSize == records.wonListLimit) {
        records.wonGames.iSize = 0;
        records.lostGames.iSize = 0;
    }
    if (records.lostGames.iSize > records.lostListLimit) records.trimLostGames();
}

void GameController::deal(bool keepNumber)
{
    clearBoard();
    if (!keepNumber && screenState != EmptyTable) {
        crt::srand(os::GetTickCount());
        int32_t a = crt::rand();
        int32_t b = crt::rand();
        state.gameNumber = (a * b) % kGameNumbers;
    }
    screenState = Dealing;
    state.table = rules::dealtTable(state.gameNumber);
    view.dealtCount = 0;
    feedback.showDealStart(*this);
}

int32_t GameController::animationSteps() const
{
    static constexpr int32_t kStepsBySpeed[] = {0, 18, 16, 14, 12, 10, 8, 7, 6, 5, 4};
    return animationSpeed >= 1 && animationSpeed <= 10 ? kStepsBySpeed[animationSpeed] : 0;
}
