// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the play screen: cursor, selection, moves, hot keys, undo, redo, restart, new game.
#pragma once

#include <cstdint>

class GameController;

// Answers false when the key was refused (the caller plays the refusal sound).
bool handlePlayKey(GameController& game, int32_t key);
// Soft key 1 and the menu's New Game: the game in play counts as lost unless it was won.
void startFreshGame(GameController& game);
// The star key and the menu's Restart: the game counts as lost and is dealt again.
void restartGame(GameController& game);
// Plays the click and deals a new game, keeping the number when asked.
void startNewGame(GameController& game, bool keepNumber);
// The button click, when the sounds are on.
void playClick(const GameController& game);
