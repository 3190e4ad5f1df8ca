// SPDX-License-Identifier: GPL-3.0-or-later
// The message box: its line breaking, the box and title bar, the keys that close it, its time-out and
// the record of every box shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screens/KeyInput.h"
#include "GameFixture.h"
#include "PixelChecks.h"
#include "screens/MessageBox.h"
#include "screens/MessageBoxDrawing.h"
#include "sound/SoundEffects.h"

namespace {

using testing_support::Canvas;
using testing_support::CANVAS_BACKGROUND;

// Copies each line into a string of its own, because the MessageLines object ends with this call
// and the results must outlive it.
std::vector<std::string> linesOf(const char* text)
{
    MessageLines lines(text);
    std::vector<std::string> out;
    for (int32_t i = 0; i < lines.count(); ++i) out.emplace_back(lines.line(i));
    return out;
}

// Formats with one or two numbers: a format with a single %d leaves b unused, which snprintf
// allows. The result is cut to 199 characters, more than the texts here need.
std::string formatted(const char* format, int a, int b = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

TEST(MessageLinesTest, SystemTextsWrapAsTheBoxNeeds)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(linesOf("Thank you for playing"), Lines{"Thank you for playing"});
    EXPECT_EQ(linesOf("You Won!"), Lines{"You Won!"});
    // Two kinds of break meet here: the newline ends the first line, and the width limit then
    // splits the rest before "config...!".
    EXPECT_EQ(linesOf("Configuration Error.\nRecovering baseline config...!"),
              (Lines{"Configuration Error.", "Recovering baseline", "config...!"}));
    const char* refused = "There is only enough room to move %d cards, and you need to move %d.";
    EXPECT_EQ(linesOf(formatted(refused, 3, 5).c_str()).size(), 3u);
    EXPECT_EQ(linesOf(formatted(refused, 10, 13).c_str()).size(), 3u);
    EXPECT_EQ(linesOf(formatted("Congratulations.  You won %d unique games!!", 500).c_str()).size(), 2u);
    EXPECT_TRUE(linesOf("").empty());
    // A null text must give no lines, just like the empty one, and must not be read.
    EXPECT_TRUE(linesOf(nullptr).empty());
}

TEST(MessageLinesTest, EveryLineButTheLastIsNarrowerThanTheLimit)
{
    const std::string text = formatted("There is only enough room to move %d cards, and you need to move %d.", 10, 13);
    const std::vector<std::string> lines = linesOf(text.c_str());
    // The bound is written as i + 1 < size so that an empty result skips the loop; size() - 1
    // would wrap round to a huge number.
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LT(textWidth(smallFont(), lines[i].c_str()), 150) << lines[i];
    std::string joined;
    // One blank goes back in at each break. The text has only single blanks between its words, so
    // joining must rebuild it exactly.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text) << "only the blanks at the breaks are dropped";
}

TEST(MessageLinesTest, NewlinesEndLinesAndLongWordsAreCut)
{
    using Lines = std::vector<std::string>;
    // The empty line between two newlines is kept, but the newline at the very end does not add
    // another line.
    EXPECT_EQ(linesOf("one\n\ntwo\n"), (Lines{"one", "", "two"}));
    const std::string word(60, 'm');
    const std::vector<std::string> lines = linesOf(word.c_str());
    // Without this check an uncut word would also pass the comparison below. The pieces are joined
    // with no blank, so a character lost or added at a cut shows up.
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, word);
}

class MessageBoxDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::testBackend(); }
    Canvas canvas;
};

TEST_F(MessageBoxDrawingTest, ThreeLinesEndTheBoxAtRow181)
{
    MessageLines lines("Configuration Error.\nRecovering baseline config...!");
    drawMessageBox(canvas.surface, lines, "Problem:");
    // Each line adds 14 rows to a box that ends at row 139 without text: 139 + 3 * 14 = 181.
    EXPECT_EQ(messageBoxBottom(3), 181);
    // Rows 67 and 181 are the outer frame and row 90 closes the title bar. Row 182 must keep the
    // background, so the box may not draw past its bottom.
    for (int32_t x = 3; x <= 173; ++x) {
        ASSERT_EQ(canvas.at(x, 181), COLOR_BLACK) << x;
        ASSERT_EQ(canvas.at(x, 67), COLOR_BLACK) << x;
        ASSERT_EQ(canvas.at(x, 90), COLOR_BLACK) << x;
        ASSERT_EQ(canvas.at(x, 182), CANVAS_BACKGROUND) << x;
    }
    // The sides are columns 3 and 173; the columns just outside them must stay untouched over the
    // full height.
    for (int32_t y = 67; y <= 181; ++y) {
        ASSERT_EQ(canvas.at(3, y), COLOR_BLACK) << y;
        ASSERT_EQ(canvas.at(173, y), COLOR_BLACK) << y;
        ASSERT_EQ(canvas.at(2, y), CANVAS_BACKGROUND) << y;
        ASSERT_EQ(canvas.at(174, y), CANVAS_BACKGROUND) << y;
    }
    // Row 80 lies between the frame and the line at row 90, so it shows the title bar's fill. Rows
    // 100 and 180 are the first and last samples of the white text area.
    EXPECT_EQ(canvas.at(170, 80), 0x0012);
    EXPECT_EQ(canvas.at(170, 100), COLOR_WHITE);
    EXPECT_EQ(canvas.at(170, 180), COLOR_WHITE);
}

TEST_F(MessageBoxDrawingTest, TitleAndLinesStandInTheirPlaces)
{
    MessageLines lines("Configuration Error.\nRecovering baseline config...!");
    drawMessageBox(canvas.surface, lines, "Problem:");
    const BitmapFont& font = smallFont();
    EXPECT_TRUE(testing_support::glyphAt(canvas.surface, font, 'P', 8, 73, COLOR_WHITE));
    // The first letters of the three lines stand at rows 117, 131 and 145, which fixes the line
    // step at 14 rows.
    EXPECT_TRUE(testing_support::glyphAt(canvas.surface, font, 'C', 13, 117, COLOR_BLACK));
    EXPECT_TRUE(testing_support::glyphAt(canvas.surface, font, 'R', 13, 131, COLOR_BLACK));
    EXPECT_TRUE(testing_support::glyphAt(canvas.surface, font, 'c', 13, 145, COLOR_BLACK));
}

TEST_F(MessageBoxDrawingTest, EmptyTextLeavesAnEmptyBoxDownToRow139)
{
    MessageLines lines("");
    drawMessageBox(canvas.surface, lines, "Freecell");
    EXPECT_EQ(canvas.at(50, 139), COLOR_BLACK);
    EXPECT_EQ(canvas.at(50, 138), COLOR_WHITE);
    EXPECT_EQ(canvas.at(50, 140), CANVAS_BACKGROUND);
}

// --- waiting for a key ---------------------------------------------------------------------------

class MessageBoxWait : public ::testing::Test {
protected:
    // The key latches are shared by all these tests. End and Talk are taken one by one as well, so
    // that a press left by an earlier test cannot pass for one that a box left pending.
    void SetUp() override
    {
        testing_support::bootGameOnce();
        testing_support::dealGame(1234);
        phoneInput().keys.clearKeyPresses();
        phoneInput().keys.takeKeyPress(LATCH_END);
        phoneInput().keys.takeKeyPress(LATCH_TALK);
    }
    // How long a box with this time-out stays up after the keys were posted.
    uint32_t shownFor(std::initializer_list<const char*> keys, uint32_t timeoutMs, int32_t sound = 0)
    {
        // The keys are posted but not pumped, so the box itself meets them as new presses; a press
        // delivered earlier would be dropped.
        for (const char* key : keys) testing_support::postKey(key);
        Surface surface = screenSurface();
        const os::DWORD start = os::GetTickCount();
        showMessageBox(phoneInput(), surface, "You Won!", "Game Over", sound, true, timeoutMs);
        return os::GetTickCount() - start;
    }
};

TEST_F(MessageBoxWait, BackOrADigitClosesItAtOnce)
{
    for (const char* key : {"back", "0", "7", "action", "soft2", "star"}) {
        // The elapsed time must be exactly 0, so a box that waits even one step before it looks at
        // the keys fails.
        EXPECT_EQ(shownFor({key}, 3000), 0u) << key;
        EXPECT_FALSE(phoneInput().keys.takeKeyPress(LATCH_BACK)) << "the closing key is consumed";
    }
}

TEST_F(MessageBoxWait, EndAndTalkStayPendingForTheMainLoop)
{
    // Neither key closes the box, so it runs past its 500 ms, and both presses must still be there
    // afterwards.
    EXPECT_GT(shownFor({"end", "talk"}, 500), 500u);
    EXPECT_TRUE(phoneInput().keys.takeKeyPress(LATCH_END));
    EXPECT_TRUE(phoneInput().keys.takeKeyPress(LATCH_TALK));
}

TEST_F(MessageBoxWait, KeysAfterTheClosingOneKeepTheirPresses)
{
    // Star is posted first, yet Back closes the box: the order in which the box checks its keys
    // decides, not the order of arrival.
    EXPECT_EQ(shownFor({"star", "back"}, 3000), 0u);
    EXPECT_FALSE(phoneInput().keys.takeKeyPress(LATCH_BACK));
    EXPECT_TRUE(phoneInput().keys.takeKeyPress(LATCH_STAR)) << "star comes after Back in the box's order";
}

TEST_F(MessageBoxWait, PressesFromBeforeTheBoxAreDropped)
{
    testing_support::postKey("back");
    // Pumping delivers the press before the box opens. The box then has to discard it and run into
    // its time-out.
    pumpMessages();
    EXPECT_GT(shownFor({}, 100), 100u);
}

TEST_F(MessageBoxWait, TimeOutClosesItJustAfterTwoSeconds)
{
    const uint32_t shown = shownFor({}, 2000);
    // The box closes only once more than 2000 ms have passed; the upper bound leaves 39 ms for the
    // last turn of the wait.
    EXPECT_GT(shown, 2000u);
    EXPECT_LT(shown, 2040u);
}

TEST_F(MessageBoxWait, TheWonSoundPlaysWithinTheTimeOut)
{
    const uint32_t shown = shownFor({}, 2000, SOUND_WON);
    // The bounds are the same as without a sound, so playing it may not lengthen the time on
    // screen.
    EXPECT_GT(shown, 2000u);
    EXPECT_LT(shown, 2040u);
}

TEST_F(MessageBoxWait, EveryBoxIsRecordedWithItsSoundAfterTheStart)
{
    // Both logs keep growing from test to test, so the checks compare with the sizes taken here
    // instead of fixed counts.
    const size_t before = messageLog().size();
    const size_t soundsBefore = soundLog().size();
    shownFor({"action"}, 2000, SOUND_WON);
    ASSERT_EQ(messageLog().size(), before + 1);
    const MessageRecord& record = messageLog().back();
    EXPECT_EQ(record.title, "Game Over");
    EXPECT_EQ(record.text, "You Won!");
    ASSERT_EQ(soundLog().size(), soundsBefore + 1);
    EXPECT_EQ(soundLog().back().kind, SOUND_WON);
    EXPECT_GE(soundLog().back().time, record.time) << "the time-out counts from before the sound";

    Surface surface = screenSurface();
    // The digit is posted first so that the notice finds a closing key as soon as it opens.
    testing_support::postKey("1");
    showNotice(phoneInput(), surface, "Thank you for playing", "Freecell");
    EXPECT_EQ(messageLog().back().title, "Freecell");
    EXPECT_EQ(soundLog().size(), soundsBefore + 1) << "a notice is silent";
}

}  // namespace
