// SPDX-License-Identifier: GPL-3.0-or-later
// The README's picture of the window is what shot-window makes of its script today.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/os/png.h"

namespace {

const std::string kDocs = FREECELL_SOURCE_DIR "/docs";

TEST(ReadmePicture, TheCommittedPictureIsWhatItsScriptMakes)
{
    testing_support::HeadlessRun run;
    std::filesystem::copy_file(kDocs + "/freecell-window.script", run.path("freecell-window.script"));
    // The run writes the picture into its own folder, beside the script.
    const std::string command = "cd '" + run.folder + "' && '" FREECELL_BINARY
                                "' --headless --script freecell-window.script --scale 2";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<uint8_t> made, committed;
    int mw = 0, mh = 0, cw = 0, ch = 0;
    ASSERT_TRUE(os::readPngRgb(run.path("freecell-window.png"), &made, &mw, &mh));
    ASSERT_TRUE(os::readPngRgb(kDocs + "/freecell-window.png", &committed, &cw, &ch));
    EXPECT_TRUE(mw == cw && mh == ch && made == committed)
        << "docs/freecell-window.png is stale: make it anew in docs/ with "
           "../build/freecell --headless --script freecell-window.script --scale 2, and commit it";
}

}  // namespace
