// SPDX-License-Identifier: GPL-3.0-or-later
// The middle-pivot partition sort. The two parts of a partition are sorted independently, so the
// smaller one is sorted by recursion and the larger by the loop: the same result as always recursing
// on the left, with a stack depth that stays logarithmic even for a long list in a bad order.
#include "lib/quickSort.h"

#include <utility>

namespace {

void swapElements(int32_t* elements, int32_t a, int32_t b)
{
    if (a != b) std::swap(elements[a], elements[b]);
}

}  // namespace

void quickSort(int32_t* elements, int32_t first, int32_t last, SortComparator atLeast)
{
    while (first < last) {
        swapElements(elements, first, first + (last - first) / 2);  // the middle, without overflow
        int32_t boundary = first;
        for (int32_t i = first + 1; i <= last; ++i) {
            if (!atLeast(elements[i], elements[first])) {
                ++boundary;
                swapElements(elements, boundary, i);
            }
        }
        swapElements(elements, first, boundary);
        if (boundary - first < last - boundary) {
            quickSort(elements, first, boundary - 1, atLeast);
            first = boundary + 1;
        } else {
            quickSort(elements, boundary + 1, last, atLeast);
            last = boundary - 1;
        }
    }
}

bool byRecency(int32_t first, int32_t second)
{
    return (static_cast<uint32_t>(first) & 0x1FFu) >= (static_cast<uint32_t>(second) & 0x1FFu);
}

bool byGameNumber(int32_t first, int32_t second)
{
    return (first & ~0x1FF) >= (second & ~0x1FF);
}
