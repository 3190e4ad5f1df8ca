// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's command line: --solve N, --solve-board FILE and --solve-range A-B [--jobs J]. Each
// answers its exit status: 0 winnable, 1 proved not winnable, 3 unknown, 2 bad input.
#pragma once

#include <cstdint>
#include <string>

namespace assist {

constexpr int kExitWinnable = 0;
constexpr int kExitLost = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitUnknown = 3;

// The winning line of a deal, one move a line in standard notation, replayed on the rules before
// it is printed.
int solveDealCommand(int32_t gameNumber);
// The same for a board file (the common board text); a fault in it is named with its line.
int solveBoardCommand(const std::string& path);
// One line a deal, "N verdict moves milliseconds", in deal order, then a summary line; a progress
// bar on standard error when it is a terminal. jobs 0: all cores. Answers 0 when every deal was
// winnable, else the status of the worst verdict (unknown over lost).
int solveRangeCommand(int32_t first, int32_t last, int32_t jobs);

}  // namespace assist
