// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the verdicts, as the command line and the headless state write them.
#include "assist/Verdict.h"

namespace assist {

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
        case Outcome::Winnable: return "winnable";
        case Outcome::Lost: return "lost";
        case Outcome::Unknown: break;
    }
    return "unknown";
}

}  // namespace assist
