// SPDX-License-Identifier: GPL-3.0-or-later
// The Options screen: the backups on entry, the rings of values, the click that follows the new sound
// setting, Done, Cancel and Back, the theme preview's colours and reference frames.
#include <gtest/gtest.h>

#include "PixelChecks.h"
#include "ScreenTestSupport.h"
#include "gfx/Text.h"
#include "screens/ScreenTable.h"

using namespace testing_support;

namespace {

// Drives the Options screen by key presses and checks the shared state behind gc(), the screen's
// cursor, the sounds a key makes and pixels of a drawn frame. The fixture sets four known options
// before a test, and the key tests then enter through the menu, so the code that runs on entry
// runs too. The drawing tests write values straight into gc() and draw, without pressing keys for
// them. Two of the tests that loop over cases call SetUp() again, so that a case does not start
// from the screen and options the last one left.
constexpr int32_t kMenuOptions = 4;

// The four options as one value, to compare and to set.
struct OptionSet {
    bool soundsOn;
    int32_t animationSpeed;
    // Stands for two fields of gc(): setOptions() writes it to the theme in use and to
    // cardBackChoice, while options() reads back only the theme in use.
    int32_t theme;
    bool autoplay;
    bool operator==(const OptionSet& o) const
    {
        return soundsOn == o.soundsOn && animationSpeed == o.animationSpeed && theme == o.theme &&
               autoplay == o.autoplay;
    }
};

// GoogleTest finds this by the argument's type and prints both sides of a failed EXPECT_EQ with
// it; bools come out as 1 and 0.
std::ostream& operator<<(std::ostream& out, const OptionSet& v)
{
    return out << "{sounds " << v.soundsOn << ", speed " << v.animationSpeed << ", theme " << v.theme << ", autoplay "
               << v.autoplay << "}";
}

class OptionsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        setOptions({true, 4, 5, true});
    }
    // The tests share gc(), so what a test changed is overwritten here, with speed 0 and not the 4
    // of SetUp().
    void TearDown() override { setOptions({true, 0, 5, true}); }

    static void setOptions(const OptionSet& v)
    {
        gc().soundsOn = v.soundsOn;
        gc().animationSpeed = v.animationSpeed;
        gc().view.currentTheme = v.theme;
        gc().cardBackChoice = v.theme;
        gc().state.autoplay = v.autoplay;
    }
    // Leaves out cardBackChoice, so a test that cares whether it moved apart from the theme has to
    // check it separately.
    static OptionSet options()
    {
        return {gc().soundsOn, gc().animationSpeed, gc().view.currentTheme, gc().state.autoplay};
    }
    static void openOptionsFromMenu()
    {
        openMenuAt(kMenuOptions);
        pressKeys({"action"});
        // A failed ASSERT returns from this helper only: the calling test is marked as failed but
        // carries on.
        ASSERT_EQ(gc().screenState, Options);
    }
    // Presses Down once per entry, so it arrives only if the cursor is on Sounds (0) beforehand,
    // as it is right after opening; the check catches a start from elsewhere.
    static void selectEntry(int32_t entry)
    {
        for (int32_t i = 0; i < entry; ++i) pressKeys({"down"});
        ASSERT_EQ(app().screen<OptionsScreen>().cursor, entry);
    }
    static Frame drawn()
    {
        Frame frame;
        drawScreenOf(Options, frame.surface);
        return frame;
    }
};

TEST_F(OptionsTest, OpeningTakesTheBackupsAndStartsOnSounds)
{
    setOptions({false, 7, 3, false});
    // Set apart from theme 3, so that finding 3 later proves that entry copied the theme over it.
    gc().cardBackChoice = 0;
    // A cursor left over from an earlier visit; entry has to bring it back to 0.
    app().screen<OptionsScreen>().cursor = 2;
    openOptionsFromMenu();
    EXPECT_FALSE(gc().optionsBackup.values.soundsOn);
    EXPECT_EQ(gc().optionsBackup.values.animationSpeed, 7);
    EXPECT_FALSE(gc().optionsBackup.autoplay);
    EXPECT_EQ(gc().cardBackChoice, 3) << "taken from the theme in use";
    EXPECT_EQ(gc().optionsBackup.values.cardBackChoice, 3);
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 0);
}

TEST_F(OptionsTest, UpAndDownRunInARingOfFourEntries)
{
    openOptionsFromMenu();
    EXPECT_EQ(press("up"), kClick);
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 3) << "Up from Sounds selects Homecell cards";
    EXPECT_EQ(press("down"), kClick);
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 0) << "Down from Homecell cards selects Sounds";
    EXPECT_EQ(press("down"), kClick);
    EXPECT_EQ(app().screen<OptionsScreen>().cursor, 1);
}

TEST_F(OptionsTest, LeftAndRightStepThroughTheRingsOfSpeedAndTheme)
{
    struct Case {
        int32_t entry;
        int32_t from;
        const char* key;
        int32_t to;
    };
    // The wrapping cases show the ends of the rings: speed runs from 0 to 10 (Left from 0 gives
    // 10) and theme from 0 to 8 (Right from 8 gives 0).
    const Case cases[] = {
        {1, 1, "left", 0},  {1, 0, "left", 10}, {1, 10, "right", 0}, {1, 0, "right", 1}, {1, 5, "right", 6},
        {2, 0, "left", 8},  {2, 8, "right", 0}, {2, 4, "left", 3},   {2, 4, "right", 5},
    };
    for (const Case& c : cases) {
        SetUp();
        openOptionsFromMenu();
        selectEntry(c.entry);
        // A reference to the live field: the start value is written through it, and after the key
        // it shows what the screen made of it.
        int32_t& value = c.entry == 1 ? gc().animationSpeed : gc().view.currentTheme;
        value = c.from;
        EXPECT_EQ(press(c.key), kClick) << c.entry << " " << c.from << " " << c.key;
        EXPECT_EQ(value, c.to) << c.entry << " " << c.from << " " << c.key;
        EXPECT_EQ(gc().screenState, Options);
    }
}

TEST_F(OptionsTest, SpeedShowsNoAnimationsOrTenBoxesWithTheSpeedFilled)
{
    openOptionsFromMenu();
    selectEntry(1);
    // Speed 0 is the text without boxes, and speeds 1 to 10 fill box speed - 1. At speed 6 the box
    // with i = 5 is black, at x = 43 + 50 = 93, and the other nine are white.
    for (int32_t speed = 0; speed <= 10; ++speed) {
        gc().animationSpeed = speed;
        Frame frame = drawn();
        // "No Animations" has no descenders: without boxes the row's bottom left stays blue.
        EXPECT_EQ(frame.at(38, 82), speed == 0 ? COLOR_BLUE : COLOR_BLACK) << speed;
        // The right end of the row of boxes, 100 pixels from the left end: ten boxes, 10 pixels
        // apart.
        EXPECT_EQ(frame.at(138, 82), speed == 0 ? COLOR_BLUE : COLOR_BLACK) << speed;
        for (int32_t i = 0; i < 10 && speed != 0; ++i) {
            EXPECT_EQ(frame.at(43 + 10 * i, 76), i == speed - 1 ? COLOR_BLACK : COLOR_WHITE) << speed << " " << i;
        }
    }
}

TEST_F(OptionsTest, SoundsAndHomecellCardsToggleBothWays)
{
    openOptionsFromMenu();
    // Left and Right both flip the setting, and the click is decided by the value after the flip:
    // on to off is silent, off to on is heard.
    EXPECT_EQ(press("left"), kSilence) << "switching sounds off is silent";
    EXPECT_FALSE(gc().soundsOn);
    EXPECT_EQ(press("left"), kClick) << "switching them on clicks";
    EXPECT_TRUE(gc().soundsOn);
    EXPECT_EQ(press("right"), kSilence);
    EXPECT_EQ(press("down"), kSilence) << "with sounds off no key clicks";
    // The cursor is on the speed here, so this steps the speed without a sound; Up then returns to
    // Sounds, where Right switches them on again.
    EXPECT_EQ(press("right"), kSilence);
    EXPECT_EQ(press("up"), kSilence);
    EXPECT_EQ(press("right"), kClick);
    EXPECT_TRUE(gc().soundsOn);

    // Counts from Sounds, where the Up above left the cursor.
    selectEntry(3);
    for (bool expected : {false, true, false}) {
        EXPECT_EQ(press(expected ? "right" : "left"), kClick);
        EXPECT_EQ(gc().state.autoplay, expected);
    }
}

TEST_F(OptionsTest, CancelRestoresAllFourWhileDoneAndBackKeepThem)
{
    const OptionSet entry = {true, 4, 5, true};
    const OptionSet changed = {false, 3, 6, false};
    struct Case {
        const char* key;
        ScreenState screen;
        OptionSet after;
        std::vector<int32_t> sounds;
    };
    // Cancel is pressed while the sounds are off and still clicks, so the restore has to come
    // before the click. Done and Back keep the sounds off and stay silent.
    const Case cases[] = {
        {"soft2", Menu, entry, kClick},  // the sounds are back on for the click
        {"soft1", Playing, changed, kSilence},
        {"back", Menu, changed, kSilence},
    };
    for (const Case& c : cases) {
        SetUp();
        openOptionsFromMenu();
        // Turns entry into changed, one option per row: sounds off, speed 4 to 3, theme 5 to 6,
        // autoplay off. The cursor ends on row 3.
        pressAll({"left", "down", "left", "down", "right", "down", "left"});
        ASSERT_EQ(options(), changed) << c.key;
        EXPECT_EQ(press(c.key), c.sounds) << c.key;
        EXPECT_EQ(gc().screenState, c.screen) << c.key;
        EXPECT_EQ(options(), c.after) << c.key;
        // Holds for Done and Back as well: the theme in use is then 6 while cardBackChoice is
        // still 5.
        EXPECT_EQ(gc().cardBackChoice, entry.theme) << c.key << ": only the theme in use changes";
        if (c.screen == Menu) {
            EXPECT_EQ(app().screen<MenuScreen>().cursor, kMenuOptions) << c.key;
        }
        // Both ways to the menu leave the cursor on the last row, 3; Done, which goes to the game,
        // leaves it at 0.
        EXPECT_EQ(app().screen<OptionsScreen>().cursor, c.screen == Menu ? 3 : 0) << c.key;
    }
}

TEST_F(OptionsTest, CancelKeepsAnUnchangedTheme)
{
    // Theme 0 is a real theme: Cancel must give back 0 and not take it for a missing value.
    setOptions({true, 4, 0, true});
    openOptionsFromMenu();
    pressKeys({"soft2"});
    EXPECT_EQ(gc().view.currentTheme, 0);
    EXPECT_EQ(gc().cardBackChoice, 0);
}

TEST_F(OptionsTest, UnusedKeysDoNothing)
{
    openOptionsFromMenu();
    selectEntry(2);
    for (const char* key : {"action", "0", "5", "9", "star"}) {
        EXPECT_EQ(press(key), kSilence) << key;
        EXPECT_EQ(gc().screenState, Options) << key;
        // The extra parentheses are needed: the preprocessor would split the macro's arguments at
        // the commas inside the braces.
        EXPECT_EQ(options(), (OptionSet{true, 4, 5, true})) << key;
        EXPECT_EQ(app().screen<OptionsScreen>().cursor, 2) << key;
    }
}

TEST_F(OptionsTest, ThePreviewTakesEveryColourOfTheTheme)
{
    const int32_t t = 119;  // the preview's top
    for (int32_t k = 0; k < THEME_COUNT; ++k) {
        // Only the theme in use is changed; the preview must follow it while cardBackChoice stays
        // at 5.
        gc().view.currentTheme = k;
        const CardTheme& theme = *gc().view.themes[k];
        Frame frame = drawn();
        EXPECT_EQ(frame.at(21, t), COLOR_BLACK) << k;
        EXPECT_EQ(frame.at(22, t + 1), theme.tableColor) << k;
        EXPECT_EQ(frame.at(154, t + 45), theme.tableColor) << k;
        EXPECT_EQ(frame.at(28, t + 20), theme.borderColor) << k << ": the back's outline";
        EXPECT_EQ(frame.at(55, t + 20), theme.highlightColor) << k << ": the ring around the ace";
        EXPECT_EQ(frame.at(57, t + 20), theme.borderColor) << k << ": the ace's face";
        EXPECT_EQ(frame.at(88, t + 5), theme.slotColor) << k;
        // The last column of the slot-coloured area; the check at x = 151 shows that it ends
        // there.
        EXPECT_EQ(frame.at(150, t + 41), theme.slotColor) << k;
        EXPECT_NE(frame.at(151, t + 41), theme.slotColor) << k;
        const BitmapFont& large = largeFont();
        // The words are centred on x = 121, so the first letter starts half the text's width to
        // the left of it, and finding that letter checks both place and colour.
        EXPECT_TRUE(glyphAt(frame.surface, large, 'T', 121 - textWidth(large, "Text") / 2, t + 10, theme.textColor))
            << k;
        EXPECT_TRUE(glyphAt(frame.surface, large, 'C', 121 - textWidth(large, "Color") / 2, t + 25, theme.textColor))
            << k;
    }
}

TEST_F(OptionsTest, FramesLookAsDrawnBefore)
{
    struct Case {
        const char* name;
        int32_t cursor;
        OptionSet values;
    };
    const Case cases[] = {
        {"options_sounds", 0, {true, 6, 5, true}},      {"options_speed", 1, {false, 0, 5, false}},
        {"options_theme", 2, {true, 10, 5, true}},      {"options_homecell", 3, {true, 1, 5, false}},
        {"options_theme0", 2, {true, 4, 0, true}},      {"options_theme2", 2, {true, 4, 2, true}},
        {"options_theme7", 2, {true, 4, 7, true}},
    };
    for (const Case& c : cases) {
        // Values and cursor are set directly, so a picture depends on the case alone and not on
        // keys pressed before it.
        setOptions(c.values);
        app().screen<OptionsScreen>().cursor = c.cursor;
        Frame frame = drawn();
        EXPECT_TRUE(matchesReference(c.name, frame.surface.pixels));
    }
}

}  // namespace
