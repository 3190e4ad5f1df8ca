// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the play screen: cursor, selection, moves, hot keys, undo, redo, restart, new game.
#pragma once

#include <cstdint>

class FreecellGame;

// Answers false when the key was refused (the caller plays the refusal sound).
bool handlePlayKey(FreecellGame& game, int32_t key);
// Soft key 1 and the menu's New Game: the game in play counts as lost unless it was won.
void startFreshGame();
// The star key and the menu's Restart: the game counts as lost and is dealt again.
void restartGame();
// Plays the click and deals a new game, keeping the number when asked.
void startNewGame(bool keepNumber);
