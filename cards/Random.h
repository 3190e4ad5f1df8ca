// The one random generator of the game: the phone runtime's linear congruential sequence, so that a
// game number gives the deal it gave on the phone. Kept apart from the C library's rand.
#pragma once

#include <cstdint>

namespace crt {

// Sets the generator's state.
void srand(uint32_t seed);
// The next value, 0 to 32767.
int32_t rand();

}  // namespace crt
