// SPDX-License-Identifier: GPL-3.0-or-later
// The one shared random generator of the game: the phone runtime's sequence, so that a game number
// gives the deal it gave on the phone. Kept apart from the C library's rand.
#pragma once

#include <cstdint>

namespace crt {

// Sets the shared generator's state.
void srand(uint32_t seed);
// The shared generator's next value, 0 to 32767.
int32_t rand();

}  // namespace crt
