// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up without the two bitmap files: each is reported once, the game goes on, and the pictures
// of the missing image sheet draw nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/os/png.h"

namespace {

using testing_support::HeadlessRun;

TEST(MissingArtwork, EachFileIsReportedOnceAndTheTableShowsNoGarbage)
{
    HeadlessRun run;
    ASSERT_EQ(run.run("wait 10\n").status, 0);  // installs the device
    const std::string install = run.device + "/IPSM/Program Files/Vantrel Works/Tolvane/";
    for (const char* name : {"Freecell_Images.bmp", "VantrelWorks_CardBacks_Small.bmp"}) {
        ASSERT_TRUE(std::filesystem::remove(install + name)) << name;
    }

    const auto result = run.run("wait 2100\nkey action\nstate s.json\nshot s.png\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const nlohmann::json state = run.state("s.json");
    EXPECT_EQ(state["screenState"], 4) << "start-up went on to the game";
    int reports = 0;
    for (const nlohmann::json& box : state["systemBoxes"]) {
        EXPECT_EQ(box["caption"], "ERROR!");
        EXPECT_EQ(box["text"], "Files missing - Reinstall application");
        ++reports;
    }
    EXPECT_EQ(reports, 2);

    // The banner block of a sheet that was never loaded leaves the table as it is.
    std::vector<uint8_t> rgb;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(os::readPngRgb(run.path("s.png"), &rgb, &width, &height));
    ASSERT_EQ(width, 176);
    const auto pixel = [&](int x, int y) {
        const uint8_t* at = &rgb[3 * static_cast<size_t>(y * width + x)];
        return std::vector<uint8_t>(at, at + 3);
    };
    for (int y = 1; y < 20; ++y) {
        for (int x = 38; x < 139; ++x) ASSERT_EQ(pixel(x, y), pixel(0, 0)) << x << ", " << y;
    }
}

}  // namespace
