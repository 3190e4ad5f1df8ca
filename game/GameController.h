// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play: its state (the cards, the cursor, the history), the screen it is on, the options
// with their backups, the statistics, the won and lost lists, the look of its board and what its moves
// show. One is made for a run (a test may make several); whatever needs the game is handed it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/BoardView.h"
#include "game/Records.h"
#include "game/ScreenState.h"
#include "rules/GameState.h"

class MoveFeedback;
struct Settings;

// The options of the Options screen but automatic play, which the game state holds for the rules.
struct OptionValues {
    int32_t cardBackChoice = 5;
    int32_t animationSpeed = 4;
    bool soundsOn = true;
};

// What the Options screen puts back on Cancel.
struct OptionsBackup {
    OptionValues values;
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
    // The settings record is the store's, taken over at construction and handed back at each save;
    // without one (a test's or a fuzz target's game) nothing is loaded or stored.
    GameController(MoveFeedback& feedback, Settings* settings);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // --- the board and the deal ---
    // Empties the table, puts the cursor home and applies the list limits.
    void clearBoard();
    // Makes a new deal (a new number unless kept, or while the table is still empty), sets Dealing and
    // starts the deal animation.
    void deal(bool keepNumber);
    // Steps of a card movement at the current animation speed; 0 means no animation.
    int32_t animationSteps() const;

    // --- move history, automatic play, end of game ---
    // Empties the history and deals a new game.
    void newGame(bool keepNumber);
    // Carries out and records the move asked for; a move the rules refuse is not made, and nothing asked
    // for is no move.
    bool addMove(const std::optional<rules::MoveRequest>& request);
    void undoMove();
    void redoMove();
    void checkWin();
    // The two halves of a move as the history runs them, without recording it. Carrying out checks
    // the move on the table: allowed, the selection goes, the cursor goes to the destination and the
    // cards travel their route; a run that needs more room than there is shows the capacity box and
    // clears the selection. Answers whether it was made; its count becomes what the rules counted.
    bool executeMove(rules::PlayerMove& move);
    // Takes back the last move made: its cards return at once, the cursor goes to the source. Answers
    // true, as it always succeeds.
    bool takeBack(const rules::PlayerMove& move);
    // Lays a history onto the game just dealt: each move made again as the history keeps it (the
    // automatic ones among them), nothing gliding or heard, then undone back to its position. Stops at
    // a move the rules refuse.
    void layHistory(const rules::History& history);

    // --- records and statistics ---
    void setCardBackChoice(int32_t index);
    void loadRecords();
    // Writes the statistics and options to the registry and the lists to GamesWon.txt (the registry
    // even when the file cannot be written); true when both were written whole.
    bool saveRecords();
    // The save the game makes as it leaves or loses the focus: a failure does not stop the game; the
    // device tells of each file it could not save, with the cause.
    void saveRecordsOrTell();
    // What saveRecords would keep, as numbers: the settings record's eleven values as it would write
    // them, the won games, and the lost games as a set (their order in memory changes without a game
    // being won or lost, when the Select Game screen or a save sorts them). Nothing without a record.
    std::vector<int32_t> keptProgress() const;
    // Writes what saveRecords writes (the settings record, GamesWon.txt, the registry), but leaves the
    // lost list in the order it has; false when a file could not be written.
    bool saveKeptProgress();
    void recordWin() { records.recordWin(state.gameNumber); }
    void recordLoss(int32_t gameNumber) { records.recordLoss(gameNumber); }

    OptionValues& options() { return *this; }
    StatisticValues& statistics() { return *this; }
    void takeOptionsBackup() { optionsBackup = OptionsBackup{options(), state.autoplay}; }
    void restoreOptionsBackup()
    {
        options() = optionsBackup.values;
        state.autoplay = optionsBackup.autoplay;
    }

    // The cards, the cursor and the selection, the history, the game number and automatic play.
    rules::GameState state;
    ScreenState screenState = Splash;
    ScreenState previousScreenState = EmptyTable;
    OptionsBackup optionsBackup;
    StatisticValues statisticsBackup;
    // The number of the game still on the table while another is being chosen.
    int32_t savedGameNumber = 0;
    Records records;
    BoardView view;
    MoveFeedback& feedback;
    Settings* settings;

private:
    // The options and counters into the settings record, as a save writes them.
    void fillSettingsRecord(Settings& record) const;
    // Carries out the move as executeMove says, its cards gliding when shown, else laid at once.
    bool carryOut(rules::PlayerMove& move, bool shown);
    // One card from one place to another, shown gliding in the given number of steps.
    void carryCard(rules::Place from, rules::Place to, int32_t steps);
    void runAutoplay();
};
