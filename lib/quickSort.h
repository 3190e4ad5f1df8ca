// SPDX-License-Identifier: GPL-3.0-or-later
// The one sorting routine of the game, with the two orders of the packed lost-game entries.
#pragma once

#include <cstdint>

// Answers whether the first element's key is greater than or equal to the second's.
using SortComparator = bool (*)(int32_t first, int32_t second);

// Sorts elements[first..last] (inclusive) into ascending key order.
void quickSort(int32_t* elements, int32_t first, int32_t last, SortComparator atLeast);

// Key: the loss sequence in the low 9 bits, unsigned.
bool byRecency(int32_t first, int32_t second);
// Key: the value with the low 9 bits cleared, signed.
bool byGameNumber(int32_t first, int32_t second);
