// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's picture: its buttons where they are drawn and under their keys, unavailable ones
// greyed, and the shared fonts left as the game's screens set them.
#include <gtest/gtest.h>

#include <vector>

#include "TestBackend.h"
#include "app/SolverPanelPicture.h"
#include "gfx/BitmapFont.h"

namespace {

std::vector<Pixel> picture(const assist::PanelView& view)
{
    Surface surface(PANEL_WIDTH, PANEL_HEIGHT);
    drawSolverPanel(surface, view);
    return std::vector<Pixel>(surface.pixels, surface.pixels + PANEL_WIDTH * PANEL_HEIGHT);
}

TEST(SolverPanelPicture, ButtonsAnswerToTheirPlacesAndKeys)
{
    testing_support::testBackend();
    struct Case {
        int32_t x, y;
        PanelButton button;
    } places[] = {{20, 100, PanelButton::Hint}, {20, 126, PanelButton::Solve}, {130, 150, PanelButton::Rewind},
                  {12, 190, PanelButton::WinnableOnly}, {20, 60, PanelButton::None}, {2, 100, PanelButton::None}};
    for (const Case& c : places) EXPECT_EQ(panelButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
    EXPECT_EQ(panelButtonForKey('h'), PanelButton::Hint);
    EXPECT_EQ(panelButtonForKey('S'), PanelButton::Solve);
    EXPECT_EQ(panelButtonForKey('r'), PanelButton::Rewind);
    EXPECT_EQ(panelButtonForKey('w'), PanelButton::WinnableOnly);
    EXPECT_EQ(panelButtonForKey('x'), PanelButton::None);

    // What the panel shows changes its picture: an available Hint, the ticked box, the verdict.
    assist::PanelView plain;
    plain.gameNumber = "Game 617";
    plain.verdict = "Winnable";
    assist::PanelView hint = plain;
    hint.hintAvailable = true;
    assist::PanelView ticked = plain;
    ticked.winnableOnly = true;
    assist::PanelView lost = plain;
    lost.verdict = "Not winnable since move 37";
    EXPECT_NE(picture(plain), picture(hint));
    EXPECT_NE(picture(plain), picture(ticked));
    EXPECT_NE(picture(plain), picture(lost));
    EXPECT_EQ(picture(plain), picture(plain));

    // The fonts keep the colours the game's screens gave them.
    Pixel ink = smallFont().inkColor;
    bool transparent = boldFont().transparent;
    smallFont().inkColor = COLOR_RED;
    boldFont().transparent = false;
    picture(lost);
    EXPECT_EQ(smallFont().inkColor, COLOR_RED);
    EXPECT_FALSE(boldFont().transparent);
    smallFont().inkColor = ink;
    boldFont().transparent = transparent;
}

// Every form draws its buttons where they answer, and its words inside its frame, with the longest
// number and verdicts it shows.
TEST(SolverPanelPicture, EachFormHoldsItsButtonsAndItsWords)
{
    testing_support::testBackend();
    for (os::PanelForm form : {os::PanelForm::Beside, os::PanelForm::Strip, os::PanelForm::Under}) {
        SCOPED_TRACE(static_cast<int>(form));
        const os::PanelSize size = os::panelSize(form);
        for (const char* verdict : {"Not winnable since move 137", "Too hard to tell", "Thinking...", "Winnable"}) {
            SCOPED_TRACE(verdict);
            assist::PanelView view;
            view.gameNumber = "Game 999999";
            view.verdict = verdict;
            view.hintAvailable = view.solveAvailable = view.rewindAvailable = true;
            Surface surface(size.width, size.height);
            drawSolverPanel(surface, view, form);
            auto at = [&](int x, int y) { return surface.pixels[size_t(y) * size.width + x]; };
            for (int x = 0; x < size.width; ++x) {
                ASSERT_EQ(at(x, 0), COLOR_DARK_GREY) << x;
                ASSERT_EQ(at(x, size.height - 1), COLOR_DARK_GREY) << x;
            }
            for (int y = 0; y < size.height; ++y) {
                ASSERT_EQ(at(0, y), COLOR_DARK_GREY) << y;
                ASSERT_EQ(at(size.width - 1, y), COLOR_DARK_GREY) << y;
            }
            // Each button lies where it answers.
            int faces = 0;
            for (int y = 1; y < size.height - 1; ++y) {
                for (int x = 1; x < size.width - 1; ++x) {
                    const PanelButton button = panelButtonAt(x, y, form);
                    // The faces, their light edges and the box to tick.
                    if (at(x, y) == COLOR_CARD_FACE || at(x, y) == COLOR_WHITE) {
                        ASSERT_NE(button, PanelButton::None) << x << "," << y;
                    }
                    faces += at(x, y) == COLOR_CARD_FACE ? 1 : 0;
                }
            }
            EXPECT_GT(faces, 3 * 40 * 15);
        }
    }
}

}  // namespace
