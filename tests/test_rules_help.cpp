// SPDX-License-Identifier: GPL-3.0-or-later
// The Rules and Help screens: turning the pages with every key, the clamped first and last pages, the
// "Next Page" label, the scroll thumb, the headings and body lines, and reference frames of every page.
#include <gtest/gtest.h>

#include "PixelChecks.h"
#include "ScreenTestSupport.h"
#include "screens/Chrome.h"
#include "screens/RulesPages.h"
#include "screens/ScreenTable.h"

using namespace testing_support;

namespace {

// Presses keys on the two text screens or draws their pages directly, then compares page numbers,
// sounds and pixels with what is expected. A PagedScreen record gives the parameterised tests the
// menu item, state and page count, so one set of tests runs for both screens. The later tests set
// the page field themselves and look for single glyphs and pixels. Both ways work on the page and
// pageCount fields of the live screen object. Since a drawing sets pageCount, a test that looks at
// the soft key label depends on what was drawn before it.
constexpr int32_t kMenuRules = 5;
constexpr int32_t kMenuHelp = 6;

// One of the two screens, reached from its menu item, with its page fields.
struct PagedScreen {
    const char* name;
    int32_t menuItem;
    ScreenState state;
    int32_t pages;
    TextPages& (*text)();
};

// kRules and kHelp hold these functions rather than references to the pages. They are built before
// main runs, and this way app() is asked for the screen when a test calls text().
TextPages& rulesPages() { return app().screen<RulesPages>(); }
TextPages& helpPages() { return app().screen<HelpPages>(); }

const PagedScreen kRules = {"rules", kMenuRules, Rules, 4, rulesPages};
const PagedScreen kHelp = {"help", kMenuHelp, Help, 3, helpPages};

// The frame the main loop drew last.
Frame shownFrame()
{
    Frame frame;
    // The pixels are copied, so the frame keeps its content when the next key press draws over the
    // back buffer.
    std::copy(backBuffer, backBuffer + SCREEN_WIDTH * SCREEN_HEIGHT, frame.surface.pixels);
    return frame;
}

// The right soft key of the frame shows the label (or none).
::testing::AssertionResult rightSoftKeyShows(const Frame& frame, const char* label)
{
    // The label is drawn alone on a fresh frame and compared from x 89, y 201 to the bottom right
    // corner, so the page text and the scroll bar have no part in the result.
    Frame expected;
    drawRightSoftKey(expected.surface, label);
    return sameRegion(frame, expected, 89, 201, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
}

// Some pixel of the frame's text area (left of the scroll bar) in text row i is black.
bool rowHasInk(const Frame& frame, int32_t row)
{
    // Text rows are 12 pixels apart from y 27, and 11 lines of each are searched: row 6 covers y
    // 99 to 109. The search stops at x 170, because the scroll bar begins at 171 and its black
    // thumb would count as ink.
    for (int32_t y = 27 + 12 * row; y < 27 + 12 * row + 11; ++y) {
        for (int32_t x = 0; x < 171; ++x) {
            if (frame.at(x, y) == COLOR_BLACK) return true;
        }
    }
    return false;
}

class PagesTest : public ScreenTest, public ::testing::WithParamInterface<PagedScreen> {
protected:
    // Returns a reference into the live screen object: drawnAt sets the page through it, and a
    // test reads back the clamped value a drawing left there.
    static int32_t& page() { return GetParam().text().page; }
    static int32_t pageCount() { return GetParam().text().pageCount; }
    static void openFromMenu()
    {
        openMenuAt(GetParam().menuItem);
        pressKeys({"action"});
        ASSERT_EQ(gc().screenState, GetParam().state);
        ASSERT_EQ(page(), 0);
    }
    // Draws without a key press, so page numbers the keys cannot reach, such as -2, can be tried
    // as well.
    static Frame drawnAt(int32_t shownPage)
    {
        page() = shownPage;
        Frame frame;
        if (GetParam().state == Rules) {
            drawScreenOf(Rules, frame.surface);
        } else {
            drawScreenOf(Help, frame.surface);
        }
        return frame;
    }
};

TEST_P(PagesTest, ForwardKeysTurnToTheLastPageAndStayThere)
{
    openFromMenu();
    const int32_t last = GetParam().pages - 1;
    // Six presses are more than either screen has pages: Rules goes through 1, 2 and 3 and then
    // stays on 3, while Help stays on 2. A press that turns nothing must still click.
    for (const char* key : {"right", "down", "soft2", "right", "down", "soft2"}) {
        const int32_t before = page();
        EXPECT_EQ(press(key), kClick) << key << " on page " << before;
        EXPECT_EQ(page(), std::min(before + 1, last)) << key << " on page " << before;
        EXPECT_EQ(pageCount(), GetParam().pages);
        EXPECT_TRUE(rightSoftKeyShows(shownFrame(), page() < last ? "Next Page" : "")) << "page " << page();
        EXPECT_EQ(gc().screenState, GetParam().state);
    }
}

TEST_P(PagesTest, BackwardKeysTurnToTheFirstPageAndStayThere)
{
    openFromMenu();
    pressAll({"right", "right"});
    ASSERT_EQ(page(), 2);
    // From page 2 the four presses give 1, 0, 0 and 0. None of these is the last page of either
    // screen, so the label is expected after each press.
    for (const char* key : {"left", "up", "left", "up"}) {
        const int32_t before = page();
        EXPECT_EQ(press(key), kClick) << key << " on page " << before;
        EXPECT_EQ(page(), std::max(before - 1, 0)) << key << " on page " << before;
        EXPECT_TRUE(rightSoftKeyShows(shownFrame(), "Next Page")) << "page " << page();
    }
}

TEST_P(PagesTest, DoneReturnsToPlayAndBackToTheMenu)
{
    openFromMenu();
    EXPECT_EQ(press("soft1"), kClick);
    EXPECT_EQ(gc().screenState, Playing);
    // Running the fixture's SetUp again lets the second half open the screen anew, after the first
    // half has ended in Playing.
    SetUp();
    openFromMenu();
    EXPECT_EQ(press("back"), kClick);
    EXPECT_EQ(gc().screenState, Menu);
    EXPECT_EQ(app().screen<MenuScreen>().cursor, GetParam().menuItem);
}

TEST_P(PagesTest, ReopeningShowsTheFirstPage)
{
    openFromMenu();
    // The third "right" brings Rules to page 3 and leaves Help on 2, so both are left on their
    // last page, and page 0 afterwards shows that opening resets the field. The cursor still
    // stands on the screen's menu item, so "action" alone reopens it.
    pressAll({"right", "right", "right", "back"});
    ASSERT_EQ(gc().screenState, Menu);
    pressKeys({"action"});
    EXPECT_EQ(page(), 0);
}

TEST_P(PagesTest, UnusedKeysDoNothing)
{
    openFromMenu();
    // Page 1 is neither the first nor the last page of either screen, so an unwanted turn in
    // either direction would show instead of being hidden by the clamp.
    pressKeys({"right"});
    for (const char* key : {"action", "0", "2", "8", "star"}) {
        EXPECT_EQ(press(key), kSilence) << key;
        EXPECT_EQ(page(), 1) << key;
        EXPECT_EQ(gc().screenState, GetParam().state) << key;
    }
}

TEST_P(PagesTest, PagesLookAsDrawnBefore)
{
    for (int32_t p = 0; p < GetParam().pages; ++p) {
        drawnAt(p);  // the soft key's label follows the page count of the drawing before
        Frame frame = drawnAt(p);
        // The references are named after the screen and the page, from "rules0" to "rules3" and
        // "help0" to "help2".
        EXPECT_TRUE(matchesReference(std::string(GetParam().name) + std::to_string(p), frame.surface.pixels));
    }
}

TEST_P(PagesTest, APageOutOfRangeIsDrawnAsTheNearestPage)
{
    Frame last = drawnAt(GetParam().pages - 1);
    Frame past = drawnAt(GetParam().pages + 3);
    EXPECT_EQ(page(), GetParam().pages - 1);
    // Compared down to y 199, above the soft keys: the first drawing chose its label by the page
    // count it found, so the labels may differ. By the next comparison the count is settled and
    // the whole screen can be used.
    EXPECT_TRUE(sameRegion(past, last, 0, 0, SCREEN_WIDTH - 1, 199));
    Frame first = drawnAt(0);
    Frame before = drawnAt(-2);
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(sameRegion(before, first, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
}

INSTANTIATE_TEST_SUITE_P(RulesAndHelp, PagesTest, ::testing::Values(kRules, kHelp),
                         [](const ::testing::TestParamInfo<PagedScreen>& info) { return std::string(info.param.name); });

using RulesHelpTextTest = ScreenTest;

Frame rulesPage(int32_t page)
{
    app().screen<RulesPages>().page = page;
    Frame frame;
    drawScreenOf(Rules, frame.surface);
    return frame;
}

Frame helpPage(int32_t page)
{
    app().screen<HelpPages>().page = page;
    Frame frame;
    drawScreenOf(Help, frame.surface);
    return frame;
}

TEST_F(RulesHelpTextTest, TheThumbSpansItsShareOfTheScrollBar)
{
    struct Case {
        Frame (*draw)(int32_t page);
        int32_t page;
        int32_t top;
        int32_t bottom;
    };
    // The numbers fit a top of 21 + 178 * page / pages, rounded down, and a bottom of the same
    // with page + 1. Page 2 of 4 gives 21 + 89 = 110 and 21 + 133 = 154, the row where page 3
    // begins.
    const Case cases[] = {
        {rulesPage, 0, 21, 65}, {rulesPage, 2, 110, 154}, {rulesPage, 3, 154, 199},
        {helpPage, 0, 21, 80},  {helpPage, 2, 139, 199},
    };
    for (const Case& c : cases) {
        c.draw(c.page);  // the page count is set by a drawing
        Frame frame = c.draw(c.page);
        for (int32_t y = 21; y <= 199; ++y) {
            const Pixel expected = y >= c.top && y <= c.bottom ? COLOR_BLACK : COLOR_LIGHT_GREY;
            ASSERT_EQ(frame.at(171, y), expected) << "page " << c.page << " y " << y;
            ASSERT_EQ(frame.at(175, y), expected) << "page " << c.page << " y " << y;
        }
        EXPECT_EQ(frame.at(170, c.top), COLOR_WHITE) << "page " << c.page;
    }
}

// As at the start of a run, before the first drawing counted the pages.
TEST_F(RulesHelpTextTest, TheNextPageLabelFollowsThePageCountThePreviousDrawingLeft)
{
    // With a count of 5, page 3 seems to have a page after it and gets the label. That drawing
    // sets the count to 4, so the second one finds page 3 to be the last. Help goes the other way:
    // with a count of 1, page 0 first passes for the last page.
    app().screen<RulesPages>().pageCount = 5;
    EXPECT_TRUE(rightSoftKeyShows(rulesPage(3), "Next Page"));
    EXPECT_TRUE(rightSoftKeyShows(rulesPage(3), ""));
    app().screen<HelpPages>().pageCount = 1;
    EXPECT_TRUE(rightSoftKeyShows(helpPage(0), ""));
    EXPECT_TRUE(rightSoftKeyShows(helpPage(0), "Next Page"));
    EXPECT_TRUE(rightSoftKeyShows(helpPage(3), "")) << "a page past the end shows no label";
    EXPECT_EQ(app().screen<HelpPages>().page, 2);
}

// 52 lines: the fourth page is full and there is no fifth.
TEST_F(RulesHelpTextTest, RulesFillFourPagesWithHeadingsBoldAtSevenAndLinesAtFourteen)
{
    Frame first = rulesPage(0);
    EXPECT_EQ(app().screen<RulesPages>().pageCount, 4);
    EXPECT_TRUE(glyphAt(first.surface, boldFont(), 'G', 7, 27, COLOR_BLACK)) << "\"Goal:\" without its marks";
    EXPECT_TRUE(glyphAt(first.surface, smallFont(), 'T', 14, 39, COLOR_BLACK)) << "\"To move all the cards\"";
    EXPECT_TRUE(glyphAt(first.surface, boldFont(), 'D', 7, 75, COLOR_BLACK)) << "\"Deal:\", the fifth line";
    Frame last = rulesPage(3);
    // The last page has its blank line in row 6. Ink in the twelve other rows, down to row 12 at y
    // 171, shows that the page is filled to its end.
    for (int32_t row = 0; row < 13; ++row) EXPECT_EQ(rowHasInk(last, row), row != 6) << "row " << row;
    EXPECT_TRUE(glyphAt(last.surface, smallFont(), 'f', 14, 171, COLOR_BLACK)) << "\"for shortcuts.)\" ends it";
}

// 39 lines: two pages of pictures, then the key list from "Main Game Play" to the thirteenth line.
TEST_F(RulesHelpTextTest, HelpHasTwoPicturePagesAndThenTheKeyList)
{
    Frame keys = helpPage(2);
    EXPECT_EQ(app().screen<HelpPages>().pageCount, 3);
    EXPECT_TRUE(glyphAt(keys.surface, boldFont(), 'M', 7, 27, COLOR_BLACK)) << "\"Main Game Play\"";
    EXPECT_TRUE(glyphAt(keys.surface, smallFont(), 'S', 14, 39, COLOR_BLACK)) << "\"SOFT1 - new game\"";
    EXPECT_TRUE(glyphAt(keys.surface, boldFont(), 'O', 7, 99, COLOR_BLACK)) << "\"Once in a menu\"";
    EXPECT_TRUE(glyphAt(keys.surface, smallFont(), 'B', 14, 171, COLOR_BLACK)) << "\"BACK - previous menu\"";
}

TEST_F(RulesHelpTextTest, KeypadPictureKeysAndPhonePictureAreWhereListed)
{
    Frame keypad = helpPage(0);
    // Lit keys 2, 4, 5, 6 and 8 of the upper pad; 1, 3, 7, 9, star and hash of the lower pad.
    const int32_t columns[3] = {69, 82, 95};
    // Keys are 13 pixels apart and 12 wide: the corners at +0 and +11 belong to the outline, and
    // the fill begins at +1. Both pads share the same columns.
    const int32_t upperRows[3] = {65, 78, 91};
    const int32_t lowerRows[4] = {144, 157, 170, 183};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            const bool lit = r == 1 || c == 1;
            EXPECT_EQ(keypad.at(columns[c], upperRows[r]), COLOR_MID_GREY);
            EXPECT_EQ(keypad.at(columns[c] + 11, upperRows[r] + 11), COLOR_MID_GREY);
            EXPECT_EQ(keypad.at(columns[c] + 1, upperRows[r] + 1), lit ? 0x87FF : COLOR_LIGHT_GREY) << r << c;
        }
    }
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            const bool lit = c != 1 && r != 1;
            EXPECT_EQ(keypad.at(columns[c] + 1, lowerRows[r] + 1), lit ? 0x87FF : COLOR_LIGHT_GREY) << r << c;
        }
    }
    EXPECT_TRUE(glyphAt(keypad.surface, boldFont(), 'E', 114, 184, COLOR_RED)) << "\"EXIT\"";
    EXPECT_EQ(keypad.at(111, 69), COLOR_BLACK);

    Frame phone = helpPage(1);
    EXPECT_EQ(phone.at(70, 40), COLOR_BLACK) << "the antenna";
    EXPECT_EQ(phone.at(88, 48), COLOR_BLACK) << "the body's top edge";
    EXPECT_EQ(phone.at(88, 160), COLOR_LIGHT_GREY) << "the body";
    EXPECT_EQ(phone.at(88, 80), 0x630C) << "the display";
    EXPECT_TRUE(glyphAt(phone.surface, boldFont(), 'S', 7, 103, COLOR_BLUE)) << "\"Soft1\"";
    EXPECT_EQ(phone.at(40, 108), COLOR_BLUE);
    EXPECT_EQ(phone.at(73, 138), COLOR_BLACK) << "the corner of the Action line";
}

}  // namespace
