// SPDX-License-Identifier: GPL-3.0-or-later
// The phone runtime's shared random generator: one state for every user in the game.
#include "cards/Random.h"

#include "rules/Shuffle.h"

namespace crt {

namespace {
rules::RandomSequence shared;
}

void srand(uint32_t seed) { shared.state = seed; }

int32_t rand() { return shared.next(); }

}  // namespace crt
