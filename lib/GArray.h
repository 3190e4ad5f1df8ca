// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-size, checked array of the game.
#pragma once

#include <cstdint>
#include <new>

#include "lib/reportError.h"

// Holds a number of elements fixed at construction and checks every index against it. A negative
// count or a failed allocation is reported and leaves size 0 with null storage, so each later
// access takes the error path instead of touching memory. Elements of plain types such as int
// start without a defined value.
template <typename T>
class GArray {
public:
    explicit GArray(int32_t count = 0) : size(count < 0 ? 0 : count)
    {
        if (count < 0) {
            reportErrorf("in GArray Constructor: \nInitialized with size =  %d. \nMust be >= 0", count);
        }
        if (size > 0) {
            storage = new (std::nothrow) T[size];
            if (storage == nullptr) {
                reportError("in GArray Constructor: new cannot allocate array");
                size = 0;
            }
        }
    }
    GArray(const GArray&) = delete;
    GArray& operator=(const GArray&) = delete;
    virtual ~GArray() { delete[] storage; }

    T& operator[](int32_t index)
    {
        if (index < 0 || index >= size) {
            reportErrorf("in GArray operator[]: \nAccessed with =  %d. \nMust be >= 0 and \nMust be < (size = %d)",
                         index, size);
            // One spare element per T, shared by all arrays: a write to a bad index lands here and
            // stays for the next bad access to see.
            static T* slot = new T();
            return *slot;
        }
        return storage[index];
    }

    const T& operator[](int32_t index) const
    {
        if (index < 0 || index >= size) {
            reportErrorf(
                "in GArray operator[] const: \nAccessed with =  %d. \nMust be >= 0 and \nMust be < (size = %d)",
                index, size);
            static const T* value = new T();
            return *value;
        }
        return storage[index];
    }

    T* storage = nullptr;
    int32_t size;
};
