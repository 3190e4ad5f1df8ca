// SPDX-License-Identifier: GPL-3.0-or-later
// The layout shown by default: on each common screen, as the program prints it for that screen, the
// display at least three quarters as large each way as the bare display at the largest whole scale the
// screen holds, with a drawn phone's keys and the side panel on the screen; what is asked for kept;
// and a resized window or page taking the layout that fits it best.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ChildProcess.h"
#include "platform/window/LayoutChoice.h"

using window::LayoutChoice;
using window::LayoutWish;
using window::Skin;

namespace {

nlohmann::json printedLayout(const std::string& options)
{
    testing_support::CommandResult run = testing_support::runCommand(
        {"/bin/sh", "-c", std::string("'") + FREECELL_BINARY + "' --print-layout " + options},
        testing_support::environmentWith({}, {}), testing_support::milliseconds(30000));
    EXPECT_EQ(run.status, 0) << run.output;
    return nlohmann::json::parse(run.output, nullptr, false);
}

bool inside(const nlohmann::json& box, int width, int height)
{
    return box["x"] >= 0 && box["y"] >= 0 && box["x"].get<int>() + box["width"].get<int>() <= width &&
           box["y"].get<int>() + box["height"].get<int>() <= height;
}

TEST(DefaultLayout, EveryCommonScreenShowsTheDisplayAtLeastThreeQuartersAsLargeAsTheBareDisplayCould)
{
    struct Screen {
        int width, height;
        const char* skin;  // what it shows, for the record
        int scale;
    };
    const Screen screens[] = {
        {1366, 768, "landscape", 3}, {1600, 1200, "landscape", 4}, {1920, 1080, "landscape", 4},
        {2560, 1440, "landscape", 5}, {3840, 2160, "landscape", 8},
    };
    for (const Screen& s : screens) {
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(size);
        const nlohmann::json layout = printedLayout("--screen " + size);
        ASSERT_FALSE(layout.is_discarded());
        const int bare = window::bareDisplayScale(s.width, s.height, window::WINDOW_FRAME_ALLOWANCE);
        const nlohmann::json& display = layout["display"];
        EXPECT_GE(4 * display["width"].get<int>(), 3 * bare * window::DISPLAY_WIDTH);
        EXPECT_GE(4 * display["height"].get<int>(), 3 * bare * window::DISPLAY_HEIGHT);
        EXPECT_EQ(display["width"].get<int>() % window::DISPLAY_WIDTH, 0) << "enlarged whole";
        EXPECT_EQ(display["width"].get<int>() / window::DISPLAY_WIDTH, display["height"].get<int>() / window::DISPLAY_HEIGHT);
        // The window fits the screen with its frame, its keys and its panel in it.
        const int width = layout["width"], height = layout["height"];
        EXPECT_LE(width, s.width);
        EXPECT_LE(height + window::WINDOW_FRAME_ALLOWANCE, s.height);
        EXPECT_EQ(layout["keys"].size(), static_cast<size_t>(os::phoneKeyCount()));
        for (const auto& [name, box] : layout["keys"].items()) EXPECT_TRUE(inside(box, width, height)) << name;
        ASSERT_TRUE(layout.contains("panel"));
        EXPECT_TRUE(inside(layout["panel"], width, height));
        EXPECT_EQ(layout["skin"], s.skin);
        EXPECT_EQ(layout["scale"], s.scale);
    }
}

TEST(DefaultLayout, WhatTheCommandLineAsksForIsKept)
{
    const nlohmann::json phone = printedLayout("--screen 1920x1080 --skin phone");
    EXPECT_EQ(phone["skin"], "phone");
    EXPECT_EQ(phone["scale"], 2);
    const nlohmann::json bare = printedLayout("--screen 1920x1080 --skin none --panel off");
    EXPECT_EQ(bare["skin"], "none");
    EXPECT_EQ(bare["scale"], 4);
    EXPECT_FALSE(bare.contains("panel"));
    const nlohmann::json scaled = printedLayout("--screen 1920x1080 --scale 2");
    EXPECT_EQ(scaled["scale"], 2);
    EXPECT_EQ(scaled["skin"], "phone") << "the first phone that fits at the scale asked for";
    EXPECT_EQ(scaled["panel"]["form"], "beside");
    // Without a screen, as before: scale 1, the phone, no panel.
    const nlohmann::json plain = printedLayout("");
    EXPECT_EQ(plain["skin"], "phone");
    EXPECT_EQ(plain["scale"], 1);
    EXPECT_EQ(plain["width"], 216);
    EXPECT_FALSE(plain.contains("panel"));
    EXPECT_EQ(printedLayout("--skin landscape --scale 2")["width"], 660);
}

TEST(LayoutChoice, AResizedWindowOrPageTakesTheLayoutThatFitsItBest)
{
    struct Case {
        int width, height;
        Skin skin;
        int scale;
        std::optional<os::PanelForm> panel;
    };
    const Case cases[] = {
        {1200, 1000, Skin::Landscape, 3, os::PanelForm::Strip},
        {1600, 1000, Skin::Landscape, 4, os::PanelForm::Strip},
        {2000, 1000, Skin::Landscape, 4, os::PanelForm::Beside},
        {600, 900, Skin::Phone, 2, os::PanelForm::Strip},
        {440, 1000, Skin::Phone, 2, os::PanelForm::Under},  // tall and narrow: the bar under the phone
        {900, 1700, Skin::Phone, 4, std::nullopt},          // no form of the panel fits at 4
        {400, 500, Skin::None, 2, std::nullopt},            // the keys too small to hit: the bare display
        {100, 100, Skin::None, 1, std::nullopt},            // nothing fits: the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const LayoutChoice choice = window::chooseLayout(LayoutWish{}, c.width, c.height);
        EXPECT_EQ(choice.skin, c.skin);
        EXPECT_EQ(choice.scale, c.scale);
        EXPECT_EQ(choice.panel, c.panel);
        EXPECT_TRUE(choice.note.empty());
    }
}

TEST(LayoutChoice, ThePanelAskedForTakesTheFormThatFitsAndOneLeftToTheRoomCostsTheDisplayNothing)
{
    LayoutWish on;
    on.panel = true;
    // Too narrow for the panel beside the phone at scale 1: under it.
    EXPECT_EQ(window::chooseLayout(on, 250, 700).panel, os::PanelForm::Under);
    EXPECT_EQ(window::chooseLayout(on, 250, 700).skin, Skin::Phone);
    LayoutWish off;
    off.panel = false;
    EXPECT_FALSE(window::chooseLayout(off, 1920, 1080).panel);
    // The sideways phone at 4 leaves no room for the panel in any form: shown without it at 4, not at 3 with it.
    const LayoutChoice left = window::chooseLayout(LayoutWish{}, 1320, 944);
    EXPECT_EQ(left.scale, 4);
    EXPECT_FALSE(left.panel);
}

TEST(LayoutChoice, AScaleAskedForIsKeptWhereItFitsAndReducedWithANoteWhereNot)
{
    LayoutWish wish;
    wish.scale = 8;
    wish.frameHeight = window::WINDOW_FRAME_ALLOWANCE;
    const LayoutChoice reduced = window::chooseLayout(wish, 1920, 1080);
    EXPECT_EQ(reduced.scale, 4);
    EXPECT_EQ(reduced.note, "--scale 8 does not fit the screen (1920 x 1080 usable); using 4");
    wish.scale = 3;
    const LayoutChoice kept = window::chooseLayout(wish, 1920, 1080);
    EXPECT_EQ(kept.scale, 3);
    EXPECT_EQ(kept.skin, Skin::Landscape) << "the upright phone does not fit at 3";
    EXPECT_TRUE(kept.note.empty());
    // Without the art, the bare display only.
    LayoutWish bare;
    bare.haveArt = false;
    bare.skin = Skin::Phone;
    EXPECT_EQ(window::chooseLayout(bare, 1920, 1080).skin, Skin::None);
}

}  // namespace
