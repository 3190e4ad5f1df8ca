// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's settings file: where it lives, what it keeps, and that a damaged or missing one
// gives the defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TemporaryFolder.h"
#include "app/DesktopSettings.h"

namespace {

TEST(DesktopSettings, LiveInTheConfigFolder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string before = saved != nullptr ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(desktopSettingsPath(), "/somewhere/config/tolvane-freecell/desktop.conf");
    // Not an absolute path: the folder below the home is taken, as the XDG rules say.
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(desktopSettingsPath(), std::string(std::getenv("HOME")) + "/.config/tolvane-freecell/desktop.conf");
    if (saved != nullptr) ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(DesktopSettings, AreKeptAndReadBack)
{
    testing_support::TemporaryFolder folder;
    std::string path = folder.path() + "/new/tolvane-freecell/desktop.conf";
    const DesktopSettings defaults = loadDesktopSettings(path);
    EXPECT_FALSE(defaults.winnableDealsOnly);
    EXPECT_TRUE(defaults.legendsShown);
    std::string error;
    for (const DesktopSettings& kept : {DesktopSettings{true, false}, DesktopSettings{false, false},
                                        DesktopSettings{true, true}, DesktopSettings{false, true}}) {
        SCOPED_TRACE(std::to_string(kept.winnableDealsOnly) + std::to_string(kept.legendsShown));
        ASSERT_TRUE(saveDesktopSettings(path, kept, &error)) << error;
        const DesktopSettings read = loadDesktopSettings(path);
        EXPECT_EQ(read.winnableDealsOnly, kept.winnableDealsOnly);
        EXPECT_EQ(read.legendsShown, kept.legendsShown);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }

    // One setting changed keeps the other as the file has it.
    ASSERT_TRUE(saveDesktopSettings(path, DesktopSettings{true, true}, &error)) << error;
    ASSERT_TRUE(changeDesktopSettings(path, [](DesktopSettings& s) { s.legendsShown = false; }, &error)) << error;
    EXPECT_TRUE(loadDesktopSettings(path).winnableDealsOnly);
    ASSERT_TRUE(changeDesktopSettings(path, [](DesktopSettings& s) { s.winnableDealsOnly = false; }, &error)) << error;
    EXPECT_FALSE(loadDesktopSettings(path).legendsShown);

    // Lines not understood are passed over; a bad value keeps the default.
    std::ofstream(path, std::ios::trunc) << "garbage\n  winnable-deals-only =  true \r\nwinnable-deals-only=maybe\n"
                                            " legends = off \r\nlegends=true\n";
    EXPECT_TRUE(loadDesktopSettings(path).winnableDealsOnly);
    EXPECT_FALSE(loadDesktopSettings(path).legendsShown);
    std::ofstream(path, std::ios::trunc) << "winnable-deals-only=maybe\nlegends=false\n";
    EXPECT_FALSE(loadDesktopSettings(path).winnableDealsOnly);
    EXPECT_TRUE(loadDesktopSettings(path).legendsShown);

    // A folder where the file should be: the reason is given.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(saveDesktopSettings(path, DesktopSettings{true}, &error));
    EXPECT_NE(error.find("cannot write " + path), std::string::npos) << error;
}

}  // namespace
