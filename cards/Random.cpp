// The phone runtime's random generator: state := state * 214013 + 2531011 (mod 2^32).
#include "cards/Random.h"

namespace crt {

namespace {
uint32_t state = 1;
}

void srand(uint32_t seed) { state = seed; }

int32_t rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

}  // namespace crt
