// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play: its making, the options and statistics taken over from the settings and handed
// back, clearing the table, the deal of a game number and the step table.
#include "game/GameController.h"

#include "cards/Random.h"
#include "game/MoveFeedback.h"
#include "platform/os/clock.h"
#include "rules/Deal.h"
#include "store/Settings.h"

namespace {

constexpr int32_t kGameNumbers = 1000000;
constexpr int32_t kHighestCardBack = THEME_COUNT - 1;
constexpr int32_t kFastestAnimation = 10;
// Counts above this are taken for damage.
constexpr int32_t kHighestGameCount = 998;

int32_t clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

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
    view.currentTheme = cardBackChoice;
    animationSpeed = clamp(record.AnimationSpeed, 0, kFastestAnimation);
    // Compared with the games played as stored, before those are checked.
    if (record.GamesWon < 0 || record.GamesWon > record.GamesPlayed || record.GamesWon > kHighestGameCount) {
        record.GamesWon = 0;
    }
    gamesWon = record.GamesWon;
    if (record.GamesPlayed < 0 || record.GamesPlayed > kHighestGameCount) record.GamesPlayed = 0;
    gamesPlayed = record.GamesPlayed;
    soundsOn = record.SoundsOn == 1;
    state.autoplay = record.AutoplayHomecells == 1;
    if (record.LongestStreak < 0) record.LongestStreak = 0;
    if (record.CurrentStreak < 0) record.CurrentStreak = 0;
    longestStreak = record.LongestStreak;
    currentStreak = record.CurrentStreak;
    state.gameNumber = record.GameNum;

    records.mergeFile();
    saveRecordsOrTell();
}

bool GameController::saveRecords()
{
    if (settings == nullptr) return false;
    Settings& record = *settings;
    record.CardBack = view.currentTheme;
    record.AnimationSpeed = animationSpeed;
    record.GamesWon = gamesWon;
    record.GamesPlayed = gamesPlayed;
    record.SoundsOn = soundsOn ? 1 : 0;
    record.AutoplayHomecells = state.autoplay ? 1 : 0;
    record.LongestStreak = longestStreak;
    record.CurrentStreak = currentStreak;
    record.GameNum = state.gameNumber;
    bool fileWritten = records.writeFile();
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
