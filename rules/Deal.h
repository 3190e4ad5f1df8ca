// SPDX-License-Identifier: GPL-3.0-or-later
// The deal: a game number from 0 to 999999 gives one table, always the same.
#pragma once

#include <cstdint>

#include "rules/Table.h"

namespace rules {

// The seeded riffle shuffle of one new deck, dealt round-robin into the columns: the k-th card of
// the shuffled deck lies in column k mod 8 at depth k div 8. Draws from a sequence of its own, so
// any thread may call it.
Table dealtTable(int32_t gameNumber);

}  // namespace rules
