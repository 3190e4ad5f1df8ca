// SPDX-License-Identifier: GPL-3.0-or-later
// A game handed to a search running elsewhere (the page's Web Worker) and its verdict handed back, as
// plain text both ways: the game as its table, moves and automatic play, the verdict as its answer
// with the whole line. What is read back is the same value that was written.
#pragma once

#include <string>

#include "assist/GameVerdict.h"
#include "rules/PlayedGame.h"

namespace assist {

std::string playedGameMessage(const rules::PlayedGame& game);
// False for a text that is not such a game.
bool readPlayedGameMessage(const std::string& text, rules::PlayedGame* game);

std::string verdictMessage(const GameVerdict& verdict);
bool readVerdictMessage(const std::string& text, GameVerdict* verdict);

}  // namespace assist
