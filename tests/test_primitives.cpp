// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives: exact pixels of lines and boxes, clipping, and the rounded box's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "gfx/Primitives.h"
#include "TestBackend.h"

namespace {

using Points = std::set<std::pair<int32_t, int32_t>>;

// Stands for "not drawn": changed() finds the pixels a primitive set by their difference from it,
// so it must differ from the colours a test draws with.
constexpr Pixel BACKGROUND = 0x1234;
constexpr Pixel INK = 0xF81F;
constexpr Pixel BORDER = COLOR_BLACK;
constexpr Pixel FILL = COLOR_CARD_FACE;

// A screen-sized surface of its own, filled with the background.
struct Canvas {
    // Fills width * height pixels in one run, which relies on rows that follow each other without
    // padding.
    explicit Canvas(int32_t width = SCREEN_WIDTH, int32_t height = SCREEN_HEIGHT) : surface(width, height)
    {
        std::fill_n(surface.pixels, width * height, BACKGROUND);
    }
    // There is no bounds check: x equal to the width reads the first pixel of the next row, so
    // callers keep to points on the surface.
    Pixel at(int32_t x, int32_t y) const { return surface.pixels[y * surface.width + x]; }
    // Returns a set, so one comparison with the expected points shows missing and surplus pixels
    // alike, whatever order they were drawn in. The colours themselves are not compared.
    Points changed() const
    {
        Points points;
        for (int32_t y = 0; y < surface.height; ++y) {
            for (int32_t x = 0; x < surface.width; ++x) {
                if (at(x, y) != BACKGROUND) points.insert({x, y});
            }
        }
        return points;
    }
    Surface surface;
};

// Both ends belong to the span, so rowSpan(5, 0, 175) is a whole row of 176 points. With from
// above to the result is empty, so the ends must be given in rising order.
Points rowSpan(int32_t y, int32_t from, int32_t to)
{
    Points points;
    for (int32_t x = from; x <= to; ++x) points.insert({x, y});
    return points;
}

Points columnSpan(int32_t x, int32_t from, int32_t to)
{
    Points points;
    for (int32_t y = from; y <= to; ++y) points.insert({x, y});
    return points;
}

// --- offSurface ----------------------------------------------------------------------------------

TEST(OffSurface, OnlyWhenBothPointsLieBeyondOneSide)
{
    // The arguments are x1, y1, x2, y2, then width and height. Columns run from 0 to 175 and rows
    // from 0 to 219, so 176 and 220 are the first values beyond the right and bottom sides.
    EXPECT_TRUE(offSurface(-1, 0, -5, 10, 176, 220));
    EXPECT_TRUE(offSurface(0, -1, 10, -5, 176, 220));
    EXPECT_TRUE(offSurface(176, 0, 200, 10, 176, 220));
    EXPECT_TRUE(offSurface(0, 220, 10, 221, 176, 220));
    // One end point on the near side of an edge is enough to keep the line: here x = 0, and in the
    // next check the last pixel (175, 219).
    EXPECT_FALSE(offSurface(-1, 0, 0, 10, 176, 220));
    EXPECT_FALSE(offSurface(175, 219, 176, 220, 176, 220));
    // A diagonal past a corner is not caught.
    EXPECT_FALSE(offSurface(-10, 5, 5, -10, 176, 220));
}

// --- VWLine --------------------------------------------------------------------------------------

struct LineCase {
    // Becomes part of the gtest name through the generator below, so it must be unique within its
    // table and hold only letters, digits and underscores.
    const char* name;
    int32_t x1, y1, x2, y2;
    Points expected;
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, SetsExactlyThesePixels)
{
    const LineCase& c = GetParam();
    Canvas canvas;
    VWLine(canvas.surface, c.x1, c.y1, c.x2, c.y2, INK);
    EXPECT_EQ(canvas.changed(), c.expected);
}

// A sloping line steps along its longer axis and rounds the other one. Shallow has slope 2/5, so x
// = 0 to 5 gives y = 0, 0.4, 0.8, 1.2, 1.6, 2, drawn as 0, 0, 1, 1, 2, 2. In ClippedAtTheLeftEdge
// the exact halves go to the larger y: x = 1 gives 0.5, drawn at 1. The last two cases expect no
// pixels although their lines reach (0, 0) and (0, 200).
const LineCase lineCases[] = {
    {"HorizontalClampedToBothEdges", -20, 5, 300, 5, rowSpan(5, 0, 175)},
    {"HorizontalRightToLeft", 10, 5, 3, 5, rowSpan(5, 3, 10)},
    {"SinglePoint", 7, 9, 7, 9, {{7, 9}}},
    {"VerticalClampedToBothEdges", 7, -5, 7, 300, columnSpan(7, 0, 219)},
    {"VerticalBottomToTop", 7, 9, 7, 2, columnSpan(7, 2, 9)},
    {"BothLeftOfTheSurface", -5, 3, -1, 100, {}},
    {"BothBelowTheSurface", 3, 220, 60, 400, {}},
    {"BothRightOfTheSurface", 176, 3, 300, 9, {}},
    {"Shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {"ShallowUpward", 5, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {"Steep",
     2, 0, 0, 10,
     {{2, 0}, {2, 1}, {2, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {0, 8}, {0, 9}, {0, 10}}},
    {"Diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"ClippedAtTheLeftEdge",
     -4, -2, 8, 4,
     {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}}},
    // The clipped end point is truncated toward zero: (174, 219), not on the true line.
    {"ClippedAtTheRightAndBottomEdges",
     170, 216, 180, 224,
     {{170, 216}, {171, 217}, {172, 218}, {173, 218}, {174, 219}}},
    {"MissesPastTheTopLeftCorner", -10, 5, 5, -10, {}},
    {"GrazesTheTopLeftCorner", -1, 1, 1, -1, {}},
    {"ClippedToOneColumn", -3, 0, 0, 200, {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, LineTest, testing::ValuesIn(lineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// A surface between two rows of canaries in one block of memory.
struct GuardedSurface {
    // Allocates two rows more than the surface needs and starts the surface one row in, which
    // leaves a guard row before and one after its pixels.
    GuardedSurface(int32_t width, int32_t height)
        : memory(static_cast<size_t>(width) * (height + 2), BACKGROUND), surface(memory.data() + width, width, height)
    {
    }
    // Looks at the two guard rows alone. A write past the left or right edge lands in a
    // neighbouring row of the surface and has to be found by other means, as the distance check in
    // the test below does.
    bool guardsIntact() const
    {
        const size_t guard = static_cast<size_t>(surface.width);
        return std::all_of(memory.begin(), memory.begin() + guard, [](Pixel p) { return p == BACKGROUND; }) &&
               std::all_of(memory.end() - guard, memory.end(), [](Pixel p) { return p == BACKGROUND; });
    }
    // Must stay declared before surface: members are initialised in declaration order, and surface
    // is built from memory.data(). Resizing the vector later would leave surface pointing at freed
    // memory.
    std::vector<Pixel> memory;
    Surface surface;
};

// Every line with end points around a small surface, corners grazed from every side: nothing is
// written outside the surface (no canary is touched, and no pixel lies far from the segment, which
// is where a write past a side edge would wrap to).
TEST(Line, NeverWritesOutsideTheSurface)
{
    // The surface is small because the loops try every pair of end points up to four pixels
    // outside it: 24 columns by 14 rows make 336 points, hence 112,896 lines.
    constexpr int32_t width = 16;
    constexpr int32_t height = 6;
    GuardedSurface guarded(width, height);
    for (int32_t x1 = -4; x1 <= width + 3; ++x1) {
        for (int32_t y1 = -4; y1 <= height + 3; ++y1) {
            for (int32_t x2 = -4; x2 <= width + 3; ++x2) {
                for (int32_t y2 = -4; y2 <= height + 3; ++y2) {
                    // Each line needs a fresh background, or the pixels of the line before would
                    // be measured against the new segment.
                    std::fill(guarded.memory.begin(), guarded.memory.end(), BACKGROUND);
                    VWLine(guarded.surface, x1, y1, x2, y2, INK);
                    ASSERT_TRUE(guarded.guardsIntact()) << x1 << "," << y1 << " " << x2 << "," << y2;
                    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
                    for (int32_t y = 0; y < height; ++y) {
                        for (int32_t x = 0; x < width; ++x) {
                            if (guarded.surface.pixels[y * width + x] == BACKGROUND) continue;
                            // Projects the pixel onto the line: t is 0 at the first end point and
                            // 1 at the second. A single point has length 0 and takes t = 0 to
                            // avoid dividing by zero.
                            double t = length == 0 ? 0 : ((x - x1) * dx + (y - y1) * dy) / (length * length);
                            // Clamping measures the distance to the segment rather than to the
                            // endless line through it, so pixels drawn beyond an end point count
                            // as stray too.
                            t = std::clamp(t, 0.0, 1.0);
                            // Two pixels leave room for rounding and for clipped end points, yet a
                            // wrapped write is much farther off. For a line from (10, 2) to (19,
                            // 2), a write at x = 16 would show up at (0, 3), about 10 pixels from
                            // the segment.
                            ASSERT_LT(std::hypot(x1 + t * dx - x, y1 + t * dy - y), 2.0)
                                << x1 << "," << y1 << " " << x2 << "," << y2 << " wrote " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

// Checks the guard rows and that the calls return, not which pixels are set.
TEST(Line, ExtremeCoordinatesStayOnTheSurface)
{
    GuardedSurface guarded(SCREEN_WIDTH, SCREEN_HEIGHT);
    // With these two limits x2 - x1 can reach 4294967295, which does not fit in 32 bits, so the
    // clipping must not take such differences in int32_t.
    const int32_t big = 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so the plain negative
    // literal would have a wider type.
    const int32_t small = -2147483647 - 1;
    VWLine(guarded.surface, small, small, big, big, INK);
    VWLine(guarded.surface, small, big, big, small, INK);
    VWLine(guarded.surface, small, 5, big, 6, INK);
    VWLine(guarded.surface, 3, small, 4, big, INK);
    // Almost vertical and wholly left of the surface, with the full range in y.
    VWLine(guarded.surface, small, small, small + 1, big, INK);
    EXPECT_TRUE(guarded.guardsIntact());
}

// --- VWRectangle ---------------------------------------------------------------------------------

// Checks a whole surface against a box: border pixels, inside pixels and the untouched rest.
void expectBox(const Canvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel border,
               Pixel inside)
{
    // The corners are inclusive and must already be ordered and clamped. The ASSERT stops at the
    // first wrong pixel and leaves this helper only; the calling test runs on.
    for (int32_t y = 0; y < canvas.surface.height; ++y) {
        for (int32_t x = 0; x < canvas.surface.width; ++x) {
            bool inBox = x >= left && x <= right && y >= top && y <= bottom;
            // In a box one row or one column thick every pixel meets this condition, so the inside
            // colour is never compared there.
            bool onBorder = inBox && (x == left || x == right || y == top || y == bottom);
            Pixel expected = onBorder ? border : inBox ? inside : BACKGROUND;
            ASSERT_EQ(canvas.at(x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST(Rectangle, SolidFullScreenInEitherCornerOrder)
{
    // Both arrays are std::array<int, 4>, as the braced list needs one common type; the second
    // holds the same corners in reverse.
    for (auto [x1, y1, x2, y2] : {std::array{0, 0, 175, 219}, std::array{175, 219, 0, 0}}) {
        Canvas canvas;
        VWRectangle(canvas.surface, x1, y1, x2, y2, BOX_SOLID, BORDER, COLOR_WHITE);
        // BORDER was passed, but a solid box is expected to have its edge in the fill colour as
        // well.
        expectBox(canvas, 0, 0, 175, 219, COLOR_WHITE, COLOR_WHITE);
    }
}

struct BoxCase {
    const char* name;
    // The corners as passed to VWRectangle, in either order and possibly off the surface.
    int32_t x1, y1, x2, y2, mode;
    // The box expected on the surface, after the corners are put in order and clamped.
    int32_t left, top, right, bottom;
    // Expected colours, not arguments: the call always passes BORDER and FILL. BACKGROUND as the
    // inside means those pixels stay untouched.
    Pixel border, inside;
};

class RectangleTest : public testing::TestWithParam<BoxCase> {};

TEST_P(RectangleTest, DrawsTheBox)
{
    const BoxCase& c = GetParam();
    Canvas canvas;
    VWRectangle(canvas.surface, c.x1, c.y1, c.x2, c.y2, c.mode, BORDER, FILL);
    expectBox(canvas, c.left, c.top, c.right, c.bottom, c.border, c.inside);
}

// Clamping moves the border onto the surface edge instead of cutting it off: (-5, -8) to (500,
// 300) is framed at (0, 0) to (175, 219). In the one-row and one-column cases the inside value has
// no effect.
const BoxCase boxCases[] = {
    {"Framed", 10, 20, 30, 40, BOX_FRAMED, 10, 20, 30, 40, BORDER, FILL},
    {"OutlineLeavesTheInside", 30, 40, 10, 20, BOX_OUTLINE, 10, 20, 30, 40, BORDER, BACKGROUND},
    {"SolidIgnoresTheBorderColour", 10, 20, 30, 40, BOX_SOLID, 10, 20, 30, 40, FILL, FILL},
    {"OtherModesAreFramed", 10, 20, 30, 40, 7, 10, 20, 30, 40, BORDER, FILL},
    {"OneRowFramed", 10, 20, 30, 20, BOX_FRAMED, 10, 20, 30, 20, BORDER, FILL},
    {"OneRowOutline", 10, 20, 30, 20, BOX_OUTLINE, 10, 20, 30, 20, BORDER, FILL},
    {"OneRowSolid", 10, 20, 30, 20, BOX_SOLID, 10, 20, 30, 20, FILL, FILL},
    {"TwoRows", 10, 20, 30, 21, BOX_FRAMED, 10, 20, 30, 21, BORDER, FILL},
    {"OnePixelWide", 10, 20, 10, 40, BOX_FRAMED, 10, 20, 10, 40, BORDER, FILL},
    {"ClampedToTheSurface", -5, -8, 500, 300, BOX_FRAMED, 0, 0, 175, 219, BORDER, FILL},
    {"OneRowClamped", -5, 7, 500, 7, BOX_OUTLINE, 0, 7, 175, 7, BORDER, FILL},
};

INSTANTIATE_TEST_SUITE_P(Rectangles, RectangleTest, testing::ValuesIn(boxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(Rectangle, WhollyOutsideDrawsNothing)
{
    Canvas canvas;
    // Clamping alone would squeeze this box into column 0 and the next one into row 219, so boxes
    // wholly outside have to be rejected first.
    VWRectangle(canvas.surface, -10, 5, -1, 50, BOX_SOLID, BORDER, FILL);
    VWRectangle(canvas.surface, 5, 220, 50, 300, BOX_FRAMED, BORDER, FILL);
    EXPECT_TRUE(canvas.changed().empty());
}

// --- VWRoundRectangle ----------------------------------------------------------------------------

TEST(RoundRectangle, EmptySlotOutline)
{
    Canvas canvas;
    VWRoundRectangle(canvas.surface, 2, 23, 21, 52, 3, BOX_OUTLINE, BORDER, FILL);
    // Radius 3 insets the first rows by 2, 1 and 0 pixels: the top edge runs from 2 + 2 to 21 - 2,
    // row 24 has its border at 3 and 20, and the straight sides start at row 25. As the sets must
    // be equal, the inside has to stay untouched.
    Points expected = rowSpan(23, 4, 19);
    expected.merge(rowSpan(52, 4, 19));
    expected.insert({{3, 24}, {20, 24}, {3, 51}, {20, 51}});
    expected.merge(columnSpan(2, 25, 50));
    expected.merge(columnSpan(21, 25, 50));
    EXPECT_EQ(canvas.changed(), expected);
    for (const auto& [x, y] : expected) EXPECT_EQ(canvas.at(x, y), BORDER);
}

// The leftmost border pixel of each row from the top edge down to the middle row, per radius.
struct CornerCase {
    int32_t radius;
    // Offsets from x1, one for each row from 0 to radius, so it needs radius + 1 entries; the test
    // indexes it without a check.
    std::vector<int32_t> leftmost;
};

class RoundCornerTest : public testing::TestWithParam<CornerCase> {};

TEST_P(RoundCornerTest, CornersFollowTheTableOnAllFourSides)
{
    const CornerCase& c = GetParam();
    // At 41 by 61 pixels the box is larger than twice the largest radius tested, so straight sides
    // remain between the corners.
    const int32_t x1 = 20, y1 = 30, x2 = 60, y2 = 90;
    Canvas canvas;
    VWRoundRectangle(canvas.surface, x1, y1, x2, y2, c.radius, BOX_FRAMED, BORDER, FILL);
    for (int32_t k = 0; k <= c.radius; ++k) {
        // The same offset is used from the top, from the bottom and, mirrored, from the right. For
        // radius 5 and k = 1 the offset is 2, so rows 31 and 89 have their border at x = 22 and x
        // = 58.
        for (int32_t y : {y1 + k, y2 - k}) {
            const int32_t left = x1 + c.leftmost[k];
            const int32_t right = x2 - c.leftmost[k];
            EXPECT_EQ(canvas.at(left - 1, y), BACKGROUND) << "row " << y;
            EXPECT_EQ(canvas.at(left, y), BORDER) << "row " << y;
            EXPECT_EQ(canvas.at(right, y), BORDER) << "row " << y;
            EXPECT_EQ(canvas.at(right + 1, y), BACKGROUND) << "row " << y;
        }
    }
    // Straight sides and the inside between the corners.
    for (int32_t y = y1 + c.radius; y <= y2 - c.radius; ++y) {
        EXPECT_EQ(canvas.at(x1, y), BORDER);
        EXPECT_EQ(canvas.at(x1 + 1, y), FILL);
        EXPECT_EQ(canvas.at(x2 - 1, y), FILL);
        EXPECT_EQ(canvas.at(x2, y), BORDER);
    }
    // Just under the top edge, which shows that the border is one pixel thick there too.
    EXPECT_EQ(canvas.at((x1 + x2) / 2, y1 + 1), FILL);
}

INSTANTIATE_TEST_SUITE_P(Radii, RoundCornerTest,
                         testing::Values(CornerCase{1, {0, 0}}, CornerCase{3, {2, 1, 0, 0}},
                                         CornerCase{4, {3, 1, 1, 0, 0}}, CornerCase{5, {4, 2, 1, 1, 0, 0}},
                                         CornerCase{6, {4, 2, 1, 1, 0, 0, 0}}),
                         [](const testing::TestParamInfo<CornerCase>& info) {
                             return "Radius" + std::to_string(info.param.radius);
                         });

TEST(RoundRectangle, SolidUsesTheFillColourForTheBorder)
{
    Canvas canvas;
    VWRoundRectangle(canvas.surface, 10, 10, 30, 40, 3, BOX_SOLID, BORDER, FILL);
    // With radius 3 the top row starts 2 pixels in and the second row 1 pixel in, so (12, 10) is
    // drawn while (11, 10) and (10, 11) stay background.
    EXPECT_EQ(canvas.at(12, 10), FILL);
    EXPECT_EQ(canvas.at(10, 20), FILL);
    EXPECT_EQ(canvas.at(11, 10), BACKGROUND);
    EXPECT_EQ(canvas.at(10, 11), BACKGROUND);
}

struct RoundErrorCase {
    const char* name;
    int32_t x1, y1, x2, y2, radius;
    // The whole message, with the arguments exactly as passed, neither ordered nor clamped.
    const char* text;
};

class RoundRectangleErrorTest : public testing::TestWithParam<RoundErrorCase> {};

TEST_P(RoundRectangleErrorTest, DrawsNothingAndReports)
{
    const RoundErrorCase& c = GetParam();
    testing_support::testBackend();
    Canvas canvas;
    // Counted before the call so that boxes already logged do not matter; the call must add
    // exactly one.
    const size_t before = testing_support::systemBoxCount();
    VWRoundRectangle(canvas.surface, c.x1, c.y1, c.x2, c.y2, c.radius, BOX_FRAMED, BORDER, FILL);
    EXPECT_TRUE(canvas.changed().empty());
    // An ASSERT, because without a new box back() would read an older entry or an empty log.
    ASSERT_EQ(testing_support::systemBoxCount(), before + 1);
    EXPECT_EQ(os::systemBoxLog().back().caption, "ERROR!");
    EXPECT_EQ(os::systemBoxLog().back().text, c.text);
}

// Where VWRectangle orders and clamps its corners, the rounded box refuses swapped or outside
// ones. Each side must also span at least twice the radius: 16 - 10 = 6 is too narrow for radius
// 4, and 219 - 214 = 5 is too low for radius 3.
const RoundErrorCase roundErrorCases[] = {
    {"EmptyWidth", 10, 10, 10, 30, 0,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,10); (x2,y2) = (10,30); r = 0."},
    {"RadiusOverHalfTheWidth", 10, 10, 16, 40, 4,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,10); (x2,y2) = (16,40); r = 4."},
    {"CornersSwapped", 30, 10, 10, 40, 1,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (30,10); (x2,y2) = (10,40); r = 1."},
    {"EmptyHeight", 10, 40, 30, 40, 0,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,40); (x2,y2) = (30,40); r = 0."},
    {"LeftOfTheSurface", -1, 10, 30, 40, 1,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (-1,10); (x2,y2) = (30,40); r = 1."},
    {"BelowTheSurface", 10, 10, 30, 220, 1,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,10); (x2,y2) = (30,220); r = 1."},
    {"NegativeRadius", 10, 10, 30, 40, -1,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,10); (x2,y2) = (30,40); r = -1."},
    {"RadiusWithoutACornerShape", 10, 10, 60, 90, 7,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,10); (x2,y2) = (60,90); r = 7."},
    {"LowerThanTwiceTheRadius", 10, 214, 60, 219, 3,
     "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,214); (x2,y2) = (60,219); r = 3."},
};

INSTANTIATE_TEST_SUITE_P(RoundRectangleErrors, RoundRectangleErrorTest, testing::ValuesIn(roundErrorCases),
                         [](const testing::TestParamInfo<RoundErrorCase>& info) { return info.param.name; });

TEST(RoundRectangle, SurfaceWithoutPixelsIsReported)
{
    testing_support::testBackend();
    // The size, corners and radius are all acceptable, so the null pixel pointer is the sole
    // reason for the refusal.
    Surface empty(nullptr, SCREEN_WIDTH, SCREEN_HEIGHT);
    const size_t before = testing_support::systemBoxCount();
    VWRoundRectangle(empty, 10, 10, 30, 40, 3, BOX_FRAMED, BORDER, FILL);
    ASSERT_EQ(testing_support::systemBoxCount(), before + 1);
    EXPECT_EQ(testing_support::lastSystemBoxText(),
              "VWRoundRectangle ERROR: buffer = (176,220); (x1,y1) = (10,10); (x2,y2) = (30,40); r = 3.");
}

TEST(RoundRectangle, ExactlyTwiceTheRadiusHighIsDrawn)
{
    testing_support::testBackend();
    Canvas canvas;
    const size_t before = testing_support::systemBoxCount();
    // 219 - 213 = 6 is just twice the radius. The upper and lower corners meet at row 216, the
    // single row where the border reaches x = 10.
    VWRoundRectangle(canvas.surface, 10, 213, 60, 219, 3, BOX_FRAMED, BORDER, FILL);
    EXPECT_EQ(testing_support::systemBoxCount(), before);
    EXPECT_EQ(canvas.at(12, 213), BORDER);
    EXPECT_EQ(canvas.at(10, 216), BORDER);
    EXPECT_EQ(canvas.at(35, 216), FILL);
    EXPECT_EQ(canvas.at(12, 219), BORDER);
}

// --- VWBevelBox ----------------------------------------------------------------------------------

TEST(BevelBox, ThicknessZeroIsAPlainFilledBox)
{
    Canvas canvas;
    VWBevelBox(canvas.surface, 10, 20, 30, 40, FILL, COLOR_WHITE, COLOR_DARK_GREY, 0);
    // Without a bevel neither edge colour may appear, so border and inside are both the fill.
    expectBox(canvas, 10, 20, 30, 40, FILL, FILL);
}

TEST(BevelBox, SunkenPanelEdgesMeetOnTheDiagonals)
{
    const Pixel dark = COLOR_DARK_GREY, light = COLOR_WHITE;
    Canvas canvas;
    VWBevelBox(canvas.surface, 10, 10, 30, 20, FILL, light, dark, 2);
    // Dark lies on the top and left, light on the bottom and right, in two rings. Dark takes the
    // corners both share: (30, 10) and (10, 20) in the outer ring, (29, 11) and (11, 19) in the
    // inner one. The fill begins two pixels in, at (12, 12), and ends at (28, 18).
    const std::vector<std::pair<std::pair<int32_t, int32_t>, Pixel>> expected = {
        {{10, 10}, dark},  {{30, 10}, dark},  {{30, 11}, light}, {{29, 11}, dark},  {{29, 12}, light},
        {{10, 20}, dark},  {{11, 20}, light}, {{11, 19}, dark},  {{12, 19}, light}, {{11, 15}, dark},
        {{29, 15}, light}, {{20, 11}, dark},  {{20, 19}, light}, {{12, 12}, FILL},  {{28, 18}, FILL},
        {{9, 15}, BACKGROUND}, {{31, 15}, BACKGROUND}, {{20, 21}, BACKGROUND},
    };
    for (const auto& [point, colour] : expected) {
        EXPECT_EQ(canvas.at(point.first, point.second), colour) << point.first << "," << point.second;
    }
}

TEST(BevelBox, HugeThicknessStaysOnTheSurface)
{
    GuardedSurface guarded(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The box is 6 by 5 pixels in the bottom right corner, so rings drawn past its middle would
    // soon leave the surface, and adding this thickness to a coordinate overflows 32 bits.
    VWBevelBox(guarded.surface, 170, 215, 175, 219, FILL, COLOR_WHITE, COLOR_BLACK, 2147483647);
    // Here the width itself exceeds the 32-bit range, and the thickness is more than the whole
    // height.
    VWBevelBox(guarded.surface, -2147483647 - 1, 0, 2147483647, 219, FILL, COLOR_WHITE, COLOR_BLACK, 300);
    EXPECT_TRUE(guarded.guardsIntact());
}

}  // namespace
