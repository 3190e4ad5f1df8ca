// SPDX-License-Identifier: GPL-3.0-or-later
// What a search says of a position, and the limits it keeps to.
#pragma once

#include <cstdint>

#include "assist/Line.h"

namespace assist {

enum class Outcome : uint8_t {
    Winnable,  // with a line of this game's moves, checked on the rules core to the end
    Lost,      // proved: no line of this game's moves wins
    Unknown,   // the limits were reached first
};

// Counted, never timed, so that the same position always gets the same answer.
struct SearchLimits {
    uint64_t iterations = 200000;  // positions expanded
    uint64_t states = 1000000;     // positions remembered
};

// Which search gave the answer.
enum class Engine : uint8_t { None, Library, Own, Both };

struct Answer {
    Outcome outcome = Outcome::Unknown;
    Line line;  // for a winnable position: every move to the end, the automatic ones included
    Engine engine = Engine::None;
    uint64_t iterations = 0;
};

const char* outcomeName(Outcome outcome);  // "winnable", "lost", "unknown"

}  // namespace assist
