// SPDX-License-Identifier: GPL-3.0-or-later
// Our own search on the exact rules of this game: best-first over the moves the rules allow, with
// the automatic play after each move when it is on, remembering every position seen (free cells and
// columns in any order count as one) so that running out of new positions proves the game lost.
#pragma once

#include <atomic>

#include "assist/Verdict.h"

namespace assist {

// Winnable with its line, lost when every position reachable was seen, unknown at a limit (or when
// cancel became true).
Answer searchOwn(const rules::Table& start, bool autoplay, const SearchLimits& limits,
                 const std::atomic<bool>* cancel = nullptr);

}  // namespace assist
