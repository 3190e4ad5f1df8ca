// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the play screen: cursor, selection, moves, hot keys, undo, redo, restart, new game.
#include "game/PlayControls.h"

#include <optional>

#include "game/GameController.h"
#include "game/KeyCode.h"
#include "sound/SoundEffects.h"

namespace {

// Highest cursor column index; KEY_LEFT and KEY_RIGHT wrap between it and 0.
constexpr int32_t LAST_CURSOR_COLUMN = rules::kCursorColumns - 1;

// The digits that stand in for the joystick.
struct DigitDirection {
    int32_t digit;
    int32_t key;
};
// Only these five digits are translated. The other digits that handlePlayKey knows (1, 3, 7 and 9)
// are hot keys and must stay out of this table, or their cases would no longer be reached.
constexpr DigitDirection kDigitDirections[] = {
    {KEY_2, KEY_UP}, {KEY_4, KEY_LEFT}, {KEY_5, KEY_ACTION}, {KEY_6, KEY_RIGHT}, {KEY_8, KEY_DOWN},
};

// Looks the key up in the table and hands back unlisted keys unchanged, so real direction keys,
// hot keys and the star key pass straight through.
int32_t joystickKey(int32_t key)
{
    for (const DigitDirection& entry : kDigitDirections) {
        if (entry.digit == key) return entry.key;
    }
    return key;
}

// Select, deselect or move; false only when a move was refused.
bool actionKey(GameController& game)
{
    rules::GameState& state = game.state;
    // A possible move is tried before deselecting or selecting. Once there is a request, addMove's
    // answer is final: a refused move does not fall through to a new selection.
    if (std::optional<rules::MoveRequest> move = rules::moveFromSelection(state)) return game.addMove(*move);
    if (rules::selectionUnderCursor(state)) {
        state.selection.row = rules::kNoSelection;
        return true;
    }
    rules::selectAtCursor(state);
    return true;
}

// Key 1: the cursor column's exposed card into the first empty free cell.
bool freeCellHotKey(GameController& game)
{
    const rules::GameState& state = game.state;
    // The onColumn test has to come first, because only then is cursor.column used as an index
    // into the columns. Having no card to move counts as handled, not as a refusal.
    if (!rules::onColumn(state.cursor) || state.table.columns[static_cast<size_t>(state.cursor.column)].empty()) return true;
    const int32_t cell = rules::firstEmptyFreeCell(state.table);
    if (cell < 0) return false;
    return game.addMove(rules::MoveRequest{rules::MoveKind::ColumnToFreeCell, state.cursor.column, cell});
}

// Key 3: the card under the cursor onto its home cell.
bool homeCellHotKey(GameController& game)
{
    const rules::GameState& state = game.state;
    const rules::CardCode card = rules::cardUnderCursor(state);
    if (card == rules::NO_CARD) return false;
    const int32_t home = rules::homeCellFor(state.table, card);
    if (home < 0) return false;
    // The source index is cursor.column in both cases; the kind tells the rules whether it means a
    // column or a free cell.
    const rules::MoveKind kind =
        rules::onColumn(state.cursor) ? rules::MoveKind::ColumnToHomeCell : rules::MoveKind::FreeCellToHomeCell;
    return game.addMove(rules::MoveRequest{kind, state.cursor.column, home});
}

// The abandoned game counts as lost: gamesPlayed goes up and the streak ends.
void countAbandonedGame(GameController& game)
{
    // Must run before the new deal, while state.gameNumber is still the number of the game being
    // given up.
    game.recordLoss(game.state.gameNumber);
    ++game.gamesPlayed;
    game.currentStreak = 0;
    // The backup is cleared along with the live streak, whatever the screen; newGame does this
    // only while Playing.
    game.statisticsBackup.currentStreak = 0;
}

}  // namespace

bool handlePlayKey(GameController& game, int32_t key)
{
    rules::Cursor& cursor = game.state.cursor;
    switch (joystickKey(key)) {
        case KEY_UP:
            playClick(game);
            cursor.row = rules::kTopRow;
            return true;
        case KEY_DOWN:
            playClick(game);
            cursor.row = rules::kColumnRow;
            return true;
        case KEY_LEFT:
            playClick(game);
            // Wraps around: from column 0 the cursor goes to LAST_CURSOR_COLUMN. The row stays as
            // it is.
            cursor.column = cursor.column == 0 ? LAST_CURSOR_COLUMN : cursor.column - 1;
            return true;
        case KEY_RIGHT:
            playClick(game);
            cursor.column = cursor.column == LAST_CURSOR_COLUMN ? 0 : cursor.column + 1;
            return true;
        case KEY_ACTION:
            return actionKey(game);
        case KEY_1:
            return freeCellHotKey(game);
        case KEY_3:
            return homeCellHotKey(game);
        case KEY_7:
            // undoMove reports nothing, so the key counts as handled even when there is no move to
            // take back.
            game.undoMove();
            return true;
        case KEY_9:
            game.redoMove();
            return true;
        case KEY_STAR:
            restartGame(game);
            return true;
        default:
            // Keys without a function count as handled, so the caller plays no refusal sound for
            // them.
            return true;
    }
}

void startFreshGame(GameController& game)
{
    // With the menu open, screenState is Menu, so the won game shows only in previousScreenState.
    // This is read before startNewGame deals anew.
    bool abandonedWasWon =
        game.screenState == GameWon || (game.screenState == Menu && game.previousScreenState == GameWon);
    if (!abandonedWasWon) countAbandonedGame(game);
    startNewGame(game, false);
}

void restartGame(GameController& game)
{
    countAbandonedGame(game);
    startNewGame(game, true);
}

void startNewGame(GameController& game, bool keepNumber)
{
    playClick(game);
    game.newGame(keepNumber);
}

void playClick(const GameController& game) { playSound(SOUND_CLICK, game.soundsOn); }
