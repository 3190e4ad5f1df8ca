// SPDX-License-Identifier: GPL-3.0-or-later
// The game on the board as a played game, for the solver.
#pragma once

#include "rules/PlayedGame.h"

class GameController;
class FreecellGame;

namespace rules {

PlayedGame playedGameOf(const GameController& controller, const FreecellGame& game);
// The game of the running program; not dealt before the game is built.
PlayedGame playedGameNow();

}  // namespace rules
