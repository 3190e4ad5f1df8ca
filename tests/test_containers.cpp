// SPDX-License-Identifier: GPL-3.0-or-later
// The checked containers, the error report and the sort.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "lib/GArray.h"
#include "lib/GVector.h"
#include "lib/quickSort.h"
#include "lib/reportError.h"
#include "TestBackend.h"

using testing_support::lastSystemBoxText;
using testing_support::systemBoxCount;
using testing_support::testBackend;

namespace {

// Checks the growing vector, the fixed array, the error report and the sort. Broken contracts do
// not stop the program: they show a system box and execution goes on, so the tests count boxes
// against the number noted in SetUp and compare the last text. The sort tests need no fixture;
// they look at packed numbers with the game number above bit 8 and the age in the low nine bits.
class Containers : public ::testing::Test {
protected:
    void SetUp() override
    {
        testBackend();
        boxesBefore = systemBoxCount();
    }
    size_t newBoxes() const { return systemBoxCount() - boxesBefore; }
    size_t boxesBefore = 0;
};

TEST_F(Containers, WritingGrowsToTwiceTheIndex)
{
    GVector<int> empty(0);
    EXPECT_EQ(empty.storage, nullptr);
    // Twice the index would be 0 here, so the first write needs a minimum capacity of its own.
    empty[0] = 7;
    EXPECT_GE(empty.iCapacity, 1);
    EXPECT_EQ(empty.iSize, 1);

    GVector<int> four(4);
    four[9] = 1;
    // Twice the index, 2 * 9 = 18, while the size becomes the index plus one.
    EXPECT_EQ(four.iCapacity, 18);
    EXPECT_EQ(four.iSize, 10);
    EXPECT_EQ(newBoxes(), 0u);
}

TEST_F(Containers, SetSizeAndPopBack)
{
    GVector<int> v(8);
    // Writing at the current size appends, so seven writes fit into the capacity of 8 without
    // growing.
    for (int i = 0; i < 7; ++i) v[v.iSize] = i;
    // A negative size is refused and the old size stays.
    EXPECT_FALSE(v.setSize(-1));
    EXPECT_EQ(v.iSize, 7);
    EXPECT_TRUE(v.setSize(3));
    EXPECT_EQ(v.iSize, 3);
    // Shrinking gives no storage back.
    EXPECT_EQ(v.iCapacity, 8);
    // Three elements were left, 0, 1 and 2, and the last one is returned.
    EXPECT_EQ(v.popBack(), 2);
    EXPECT_TRUE(v.setSize(20));
    // Growing through setSize doubles as well: 2 * 20 = 40.
    EXPECT_EQ(v.iCapacity, 40);
}

TEST_F(Containers, CopiesTakeSizeAndCapacity)
{
    GVector<int> full(2);
    full[0] = 1;
    full[1] = 2;
    GVector<int> copy(full);  // a size equal to the capacity passes without a report
    EXPECT_EQ(copy.iSize, 2);
    EXPECT_EQ(copy.iCapacity, 2);
    EXPECT_EQ(copy[1], 2);
    GVector<int> assigned(1);
    assigned = full;
    // Assignment takes over the source's capacity along with its elements.
    EXPECT_EQ(assigned.iCapacity, 2);
    EXPECT_EQ(assigned[0], 1);
    GVector<int>& same = assigned;
    assigned = same;  // onto itself: nothing changes
    EXPECT_EQ(assigned.iSize, 2);
    EXPECT_EQ(newBoxes(), 0u);
}

// Every broken contract shows its message exactly, then the program goes on.
TEST_F(Containers, BrokenContractsAreReportedExactly)
{
    struct Case {
        std::function<void()> breakIt;
        const char* message;
    };
    // Some cases set iSize or iCapacity by hand to reach a state that the copy constructor must
    // reject. Where the code writes after a report, the operator still has to return a reference
    // that can be written to.
    const Case cases[] = {
        {[] { GVector<int> v(-3); }, "in GVector Constructor: Capacity was initialized \nto -3. Must be > 0"},
        {[] { GVector<int> v(2); v.popBack(); }, "in GVector popBack: \nCannot pop empty vector."},
        {[] { GVector<int> v(2); v[-1] = 0; }, "in GVector operator[]: \nIndexed with -1. \nMust be >= 0"},
        {[] { GVector<int> v(2); v[INT32_MAX] = 0; }, "in GVector operator[]: new cannot allocate array"},
        {[] { GVector<int> v(2); v.setSize(INT32_MAX); }, "in GVector operator[]: new cannot allocate array"},
        {[] { GVector<int> v(0); v.iCapacity = -1; GVector<int> copy(v); },
         "in GVector Copy Constructor: \nCapacity is -1. \nMust be >= 0"},
        {[] { GVector<int> v(2); v[1] = 0; v.iSize = 3; GVector<int> copy(v); },
         "in GVector Copy Constructor: \nSize is 3. \nMust be > 0 and \n Must be < (iCapacity = 2)"},
        {[] { const GVector<int> v(2); (void)v[0]; }, "in GVector operator[] const: \nIndexed with 0. \nMust be < (iSize = 0)"},
        {[] { const GVector<int> v(2); (void)v[-2]; }, "in GVector operator[] const: \nIndexed with -2. \nMust be >= 0"},
        {[] { GArray<int> a(-1); }, "in GArray Constructor: \nInitialized with size =  -1. \nMust be >= 0"},
        {[] { GArray<int> a(4); a[4] = 1; }, "in GArray operator[]: \nAccessed with =  4. \nMust be >= 0 and \nMust be < (size = 4)"},
        {[] { const GArray<int> a(4); (void)a[-1]; }, "in GArray operator[] const: \nAccessed with =  -1. \nMust be >= 0 and \nMust be < (size = 4)"},
    };
    for (const Case& c : cases) {
        size_t before = systemBoxCount();
        c.breakIt();
        // Exactly one box per case. The container is created and destroyed inside the call, so a
        // report from its destructor would be counted too.
        ASSERT_EQ(systemBoxCount(), before + 1) << c.message;
        EXPECT_EQ(lastSystemBoxText(), c.message);
        EXPECT_EQ(os::systemBoxLog().back().caption, "ERROR!");
    }
}

TEST_F(Containers, ReportsAreCutTo199Characters)
{
    std::string longText(250, 'x');
    reportError(longText.c_str());
    EXPECT_EQ(lastSystemBoxText(), std::string(199, 'x'));
}

TEST(QuickSort, OrdersByRecencyOrByGameNumber)
{
    // 0x402 is game 2 with age 2, 0x201 is game 1 with age 1 and 0x600 is game 3 with age 0. By
    // recency the lowest age comes first, giving games 3, 1, 2.
    int32_t byAge[] = {0x402, 0x201, 0x600};
    // Both bounds are inclusive, so three elements are sorted with 0 and 2.
    quickSort(byAge, 0, 2, byRecency);
    EXPECT_EQ(std::vector<int32_t>(byAge, byAge + 3), (std::vector<int32_t>{0x600, 0x201, 0x402}));
    int32_t byNumber[] = {0x402, 0x201, 0x600};
    quickSort(byNumber, 0, 2, byGameNumber);
    EXPECT_EQ(std::vector<int32_t>(byNumber, byNumber + 3), (std::vector<int32_t>{0x201, 0x402, 0x600}));
}

TEST(QuickSort, SortsLongListsWithDuplicates)
{
    std::vector<int32_t> values;
    // 600 values share 301 game numbers, so 299 of them occur twice.
    for (int i = 0; i < 600; ++i) values.push_back(((i * 7919) % 301) << 9 | (i % 512));
    quickSort(values.data(), 0, static_cast<int32_t>(values.size()) - 1, byGameNumber);
    // Only the game numbers are compared, since the comparator does not order values that share
    // one.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i - 1] >> 9, values[i] >> 9);
}

}  // namespace

namespace {

// The reference order: the sort exactly as described, always recursing on the left part.
void leftRecursiveSort(std::vector<int32_t>& v, int32_t first, int32_t last, SortComparator atLeast)
{
    while (first < last) {
        // The middle element becomes the pivot and waits at the front during the pass.
        std::swap(v[first], v[first + (last - first) / 2]);
        int32_t boundary = first;
        for (int32_t i = first + 1; i <= last; ++i) {
            // Smaller elements move to the left part, whose end is the boundary; those equal to
            // the pivot stay on the right. Changing this would change the order of equal keys.
            if (!atLeast(v[i], v[first])) std::swap(v[++boundary], v[i]);
        }
        // The pivot changes places with the last smaller element and is then in its final
        // position.
        std::swap(v[first], v[boundary]);
        leftRecursiveSort(v, first, boundary - 1, atLeast);
        first = boundary + 1;
    }
}

// Equal keys end up in the same places as with the plain left recursion, also for the order that
// drives every partition to one side (which the smaller-part recursion keeps off the stack).
TEST(QuickSort, SameOrderAsTheLeftRecursionWithAShallowStack)
{
    // A fixed start value, so every run tests the same lists.
    uint32_t state = 12345;
    for (int round = 0; round < 50; ++round) {
        std::vector<int32_t> values;
        for (int i = 0; i < 300; ++i) {
            state = state * 1103515245u + 12345u;
            // Only 40 game numbers for 300 values give many equal keys, and the low nine bits tell
            // most of them apart, so a different order among equals shows.
            values.push_back(static_cast<int32_t>((state >> 8) % 40) << 9 | static_cast<int32_t>(state % 512));
        }
        std::vector<int32_t> expected = values;
        leftRecursiveSort(expected, 0, static_cast<int32_t>(expected.size()) - 1, byGameNumber);
        quickSort(values.data(), 0, static_cast<int32_t>(values.size()) - 1, byGameNumber);
        ASSERT_EQ(values, expected);
    }
    // A list whose middle element is always the largest left: every partition leaves everything on the
    // left, which the left recursion would descend once per element.
    const int32_t n = 3000;
    // slot[i] is the starting index of the element that now stands at position i, so a value can
    // be placed where the sort will find it later.
    std::vector<int32_t> slot(n), worst(n);
    for (int32_t i = 0; i < n; ++i) slot[i] = i;
    // Replays the sort's swaps. Each round gives the middle element the largest value left, then
    // moves it to the front and to the end, as the sort will. For n = 3 this gives the game
    // numbers 1, 3, 2.
    for (int32_t first = 0, last = n - 1, next = n; first <= last; --last) {
        int32_t middle = first + (last - first) / 2;
        worst[slot[middle]] = (next--) << 9;
        std::swap(slot[first], slot[middle]);
        std::swap(slot[first], slot[last]);
    }
    std::vector<int32_t> expected = worst;
    leftRecursiveSort(expected, 0, n - 1, byGameNumber);
    quickSort(worst.data(), 0, n - 1, byGameNumber);
    EXPECT_EQ(worst, expected);
    EXPECT_TRUE(std::is_sorted(worst.begin(), worst.end()));
}

}  // namespace
