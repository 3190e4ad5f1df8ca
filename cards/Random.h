// SPDX-License-Identifier: GPL-3.0-or-later
// The one random generator of the game: the phone runtime's linear congruential sequence, so that a
// game number gives the deal it gave on the phone. Kept apart from the C library's rand.
#pragma once

#include <cstdint>

namespace crt {

// The sequence itself, for code that needs a private one (a deal worked out on another thread).
struct Generator {
    uint32_t state = 1;
    // The next value, 0 to 32767: state := state * 214013 + 2531011 (mod 2^32).
    int32_t next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFFu);
    }
};

// Sets the shared generator's state.
void srand(uint32_t seed);
// The shared generator's next value, 0 to 32767.
int32_t rand();

}  // namespace crt
