// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state beside the board: screen state, option mirrors with their backups, statistics,
// the move history, the game number and the won and lost lists.
#pragma once

#include <cstdint>
#include <memory>

#include "game/Move.h"
#include "game/ScreenState.h"
#include "lib/GVector.h"

class Application;

// The four options of the Options screen; Cancel puts back what they were when it opened.
struct OptionValues {
    int32_t cardBackChoice = 5;
    int32_t animationSpeed = 4;
    bool soundsOn = true;
    bool autoplay = true;
};

// The counters of the Statistics screen; Cancel puts back what they were before a reset.
struct StatisticValues {
    int32_t gamesWon = 0;
    int32_t gamesPlayed = 0;
    int32_t longestStreak = 0;
    int32_t currentStreak = 0;
};

// The controller carries the options and the counters as its own fields (gc.soundsOn, gc.gamesWon),
// each group one value, so that taking or putting back a backup is one assignment.
class GameController : public OptionValues, public StatisticValues {
public:
    explicit GameController(Application* application);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
    ~GameController();

    // --- move history, automatic play, end of game ---
    // Empties the history and deals a new game.
    void newGame(bool keepNumber);
    // Executes and records the move; a move that is not made is dropped.
    bool addMove(std::unique_ptr<Move> move);
    // The same for a move made with new, which the history owns from now on.
    bool addMove(Move* move) { return addMove(std::unique_ptr<Move>(move)); }
    void undoMove();
    void redoMove();
    void checkWin();

    // --- records and statistics ---
    void setCardBackChoice(int32_t index);
    void loadRecords();
    // Writes the statistics and options to the registry and the lists to GamesWon.txt (the registry
    // even when the file cannot be written); true when both were written whole.
    bool saveRecords();
    // The save the game makes as it leaves or loses the focus: a failure does not stop the game; the
    // device tells of each file it could not save, with the cause.
    void saveRecordsOrTell();
    void recordWin();
    void recordLoss(int32_t gameNumber);
    void trimLostGames();

    OptionValues& options() { return *this; }
    StatisticValues& statistics() { return *this; }

    Application* application;
    ScreenState screenState = Splash;
    ScreenState previousScreenState = EmptyTable;
    OptionValues optionsBackup;
    StatisticValues statisticsBackup;
    GVector<std::unique_ptr<Move>> history;
    int32_t historyPosition = -1;
    int32_t historyLength = 0;
    int32_t gameNumber = 0;
    int32_t savedGameNumber = 0;
    GVector<int> wonGames;
    GVector<int> lostGames;
    // Losses recorded since the program started; the low 9 bits of each lost entry.
    int32_t lossSequence = 0;

private:
    void runAutoplay();
    void deleteHistoryFrom(int32_t first);
    // The move the rules name, on this board.
    std::unique_ptr<Move> boardMove(const rules::PlayerMove& move);
};
