// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play as a played game, for the solver.
#pragma once

#include "rules/PlayedGame.h"

class GameController;

namespace rules {

PlayedGame playedGameOf(const GameController& game);

}  // namespace rules
