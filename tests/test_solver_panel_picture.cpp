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

}  // namespace
