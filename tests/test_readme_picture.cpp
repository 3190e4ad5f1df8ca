// SPDX-License-Identifier: GPL-3.0-or-later
// The README's pictures of the window are what shot-window makes of their scripts today.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/os/png.h"

namespace {

// Runs the built game headless on scripts kept in docs/ and compares the decoded pixels of the
// pictures it writes with those of the committed ones. Each script is copied into the folder of a
// HeadlessRun and run from there, so docs/ is only read. A difference in size or in a single
// colour byte fails the test, and the failure text then gives the command that makes the picture
// anew.
const std::string kDocs = FREECELL_SOURCE_DIR "/docs";

TEST(ReadmePicture, TheCommittedPictureIsWhatItsScriptMakes)
{
    testing_support::HeadlessRun run;
    std::filesystem::copy_file(kDocs + "/freecell-window.script", run.path("freecell-window.script"));
    // The run writes the picture into its own folder, beside the script.
    const std::string command = "cd '" + run.folder + "' && '" FREECELL_BINARY
                                "' --headless --script freecell-window.script --scale 2";
    // The picture is read only after an exit status of 0, so a failed run is reported as such and
    // not as a stale picture.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<uint8_t> made, committed;
    int mw = 0, mh = 0, cw = 0, ch = 0;
    ASSERT_TRUE(os::readPngRgb(run.path("freecell-window.png"), &made, &mw, &mh));
    ASSERT_TRUE(os::readPngRgb(kDocs + "/freecell-window.png", &committed, &cw, &ch));
    // The sizes are compared as well, since pictures of 2x6 and 3x4 pixels hold equally many
    // bytes.
    EXPECT_TRUE(mw == cw && mh == ch && made == committed)
        << "docs/freecell-window.png is stale: make it anew in docs/ with "
           "../build/freecell --headless --script freecell-window.script --scale 2, and commit it";
}

// The pictures of the default layout on each common screen: what the layout script makes for each.
TEST(ReadmePicture, TheDefaultLayoutOnEachScreenIsWhatItsScriptMakes)
{
    for (const char* screen : {"1366x768", "1600x1200", "1920x1080", "2560x1440", "3840x2160"}) {
        SCOPED_TRACE(screen);
        testing_support::HeadlessRun run;
        std::filesystem::copy_file(kDocs + "/layout.script", run.path("layout.script"));
        const std::string command = "cd '" + run.folder + "' && '" FREECELL_BINARY
                                    "' --headless --script layout.script --screen " + std::string(screen);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<uint8_t> made, committed;
        int mw = 0, mh = 0, cw = 0, ch = 0;
        ASSERT_TRUE(os::readPngRgb(run.path("window.png"), &made, &mw, &mh));
        // The run names its picture window.png whatever the screen, so the committed name is built
        // here: 1366x768 is compared with window-1366x768.png.
        const std::string picture = "window-" + std::string(screen) + ".png";
        ASSERT_TRUE(os::readPngRgb(kDocs + "/" + picture, &committed, &cw, &ch)) << picture;
        EXPECT_TRUE(mw == cw && mh == ch && made == committed)
            << "docs/" << picture << " is stale: make it anew in docs/ with ../build/freecell --headless --script "
            << "layout.script --screen " << screen << " (it writes window.png), and commit it";
    }
}

}  // namespace
