// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress as a value kept outside the phone: its deal number and its move history (every
// move that can be redone, the automatic ones too) with the position in it; as text both ways, read
// off the running game, and laid back onto it silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/TableRules.h"

class GameController;

struct GameInProgress {
    int32_t gameNumber = 0;
    std::vector<rules::PlayerMove> moves;  // the history, undone moves that can be redone included
    int32_t position = -1;                 // the last move made; -1 at the deal
    int32_t length = 0;                    // the history's slots in use (at least the moves' count)

    bool operator==(const GameInProgress& other) const
    {
        return gameNumber == other.gameNumber && moves == other.moves && position == other.position &&
               length == other.length;
    }
    bool operator!=(const GameInProgress& other) const { return !(*this == other); }
};

// The most a kept game is read from: far beyond any history a player makes.
constexpr size_t kLongestGameInProgressText = 1 << 20;

std::string gameInProgressText(const GameInProgress& game);
// False with the reason when the text is not a game in progress; the moves are not tried here.
bool parseGameInProgress(const std::string& text, GameInProgress* game, std::string* error);

// Whether the moves, made one after another from the deal, are each allowed; else the reason.
bool movesReplay(const GameInProgress& game, std::string* error);

// The game's deal and history.
GameInProgress gameInProgressOf(const GameController& game);

// Lays the history onto the board just dealt with the game's number: each move made without
// animation or sound, then undone back to the position. The game must be in play with an empty
// history, and the moves must replay (movesReplay).
void layHistoryOnBoard(GameController& game, const GameInProgress& kept);
