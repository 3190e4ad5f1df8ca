// SPDX-License-Identifier: GPL-3.0-or-later
// The growable, checked array of the game: every broken contract is reported, never silent.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "lib/reportError.h"

// Stores elements in one block that the writing operator[] enlarges on demand, so appending is a
// write at index iSize. On a vector that is not const, a plain read takes that form too and can
// lengthen it; a const reference gets the reading form, which reports an index at or past iSize.
// The methods keep iSize between 0 and iCapacity. After a report the caller receives a static
// spare element, so execution goes on.
template <typename T>
class GVector {
public:
    explicit GVector(int32_t capacity = 4)
        : iSize(0), iCapacity(capacity < 0 ? 0 : capacity)
    {
        if (capacity < 0) {
            reportErrorf("in GVector Constructor: Capacity was initialized \nto %d. Must be > 0", capacity);
        }
        if (iCapacity > 0) {
            storage = new (std::nothrow) T[iCapacity];
            if (storage == nullptr) {
                reportError("in GVector Constructor: new cannot allocate array");
                iCapacity = 0;
            }
        }
    }

    GVector(const GVector& source) : iSize(source.iSize), iCapacity(source.iCapacity)
    {
        if (iCapacity < 0) {
            reportErrorf("in GVector Copy Constructor: \nCapacity is %d. \nMust be >= 0", iCapacity);
            iCapacity = 0;
        }
        if (iSize < 0 || iSize > iCapacity) {
            reportErrorf("in GVector Copy Constructor: \nSize is %d. \nMust be > 0 and \n Must be < (iCapacity = %d)",
                         iSize, iCapacity);
            iSize = iSize < 0 ? 0 : iCapacity;
        }
        if (iCapacity > 0) {
            storage = new (std::nothrow) T[iCapacity];
            if (storage == nullptr) {
                reportError("in GVector Copy Constructor: new cannot allocate array");
                iCapacity = 0;
                iSize = 0;
                return;
            }
            // Elements are copied by assignment, so a vector of pointers shares what they point to
            // with its source.
            for (int32_t i = 0; i < iSize; ++i) storage[i] = source[i];
        } else {
            iSize = 0;
        }
    }

    GVector& operator=(const GVector& source)
    {
        if (&source == this) return *this;
        // The old block goes before the new one is made: if that allocation fails, the vector is
        // left empty, not with its earlier contents.
        delete[] storage;
        storage = nullptr;
        iCapacity = 0;
        iSize = 0;
        if (source.iCapacity >= 1) {
            storage = new (std::nothrow) T[source.iCapacity];
            if (storage == nullptr) {
                reportError("in GVector operator=: new cannot allocate array");
                return *this;
            }
            iCapacity = source.iCapacity;
            iSize = source.iSize;
            for (int32_t i = 0; i < iSize; ++i) storage[i] = source[i];
        }
        return *this;
    }

    virtual ~GVector() { delete[] storage; }

    // The writing form: grows the storage to twice the index when the index is past it.
    T& operator[](int32_t index)
    {
        if (index < 0) {
            reportErrorf("in GVector operator[]: \nIndexed with %d. \nMust be >= 0", index);
            return scratch();
        }
        // Index 10 at capacity 4 asks for 20 elements, with 11 as the least; index 0 at capacity 0
        // asks for 0 and gets 1. The 64-bit sums keep the doubling from overflowing.
        if (index >= iCapacity && !grow(2 * static_cast<int64_t>(index), static_cast<int64_t>(index) + 1)) {
            return scratch();
        }
        // A write past the end also takes in the elements skipped on the way, which nobody has
        // assigned yet.
        if (index + 1 > iSize) iSize = index + 1;
        return storage[index];
    }

    // The reading form never grows.
    const T& operator[](int32_t index) const
    {
        if (index < 0) {
            reportErrorf("in GVector operator[] const: \nIndexed with %d. \nMust be >= 0", index);
            return fallback();
        }
        if (index >= iSize) {
            reportErrorf("in GVector operator[] const: \nIndexed with %d. \nMust be < (iSize = %d)", index, iSize);
            return fallback();
        }
        return storage[index];
    }

    T popBack()
    {
        if (iSize <= 0) {
            reportError("in GVector popBack: \nCannot pop empty vector.");
            return fallback();
        }
        --iSize;
        return storage[iSize];
    }

    // A negative count is refused without a report. Shrinking keeps the storage, so growing back
    // within the capacity needs no allocation.
    bool setSize(int32_t count)
    {
        if (count < 0) return false;
        if (count > iCapacity && !grow(2 * static_cast<int64_t>(count), count)) return false;
        iSize = count;
        return true;
    }

    T* storage = nullptr;
    int32_t iSize;
    int32_t iCapacity;

private:
    // New storage of the wanted size, never less than the least; the used elements are kept.
    bool grow(int64_t wanted, int64_t least)
    {
        if (wanted < least) wanted = least;
        // Requests above INT32_MAX / 2 elements count as failed allocations; the old storage stays
        // in use.
        T* bigger = wanted > INT32_MAX / 2 ? nullptr : new (std::nothrow) T[static_cast<int32_t>(wanted)];
        if (bigger == nullptr) {
            reportError("in GVector operator[]: new cannot allocate array");
            return false;
        }
        // From here on, references and pointers into the old block are invalid, so none may be
        // held across a call that can grow.
        for (int32_t i = 0; i < iSize; ++i) bigger[i] = std::move(storage[i]);
        delete[] storage;
        storage = bigger;
        iCapacity = static_cast<int32_t>(wanted);
        return true;
    }

    // After a report the caller still gets an element to touch: a value outside the storage.
    static const T& fallback()
    {
        static const T* value = new T();
        return *value;
    }
    static T& scratch()
    {
        // Not const, unlike the fallback: a value written after one failure is still there at the
        // next.
        static T* slot = new T();
        return *slot;
    }
};
