// SPDX-License-Identifier: GPL-3.0-or-later
// The table value: comparing columns.
#include "rules/Table.h"

namespace rules {

bool Column::operator==(const Column& other) const
{
    if (size != other.size) return false;
    for (int32_t i = 0; i < size; ++i) {
        if (cards[i] != other.cards[i]) return false;
    }
    return true;
}

}  // namespace rules
