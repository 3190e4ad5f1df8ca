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
    EXPECT_FALSE(loadDesktopSettings(path).winnableDealsOnly);
    std::string error;
    ASSERT_TRUE(saveDesktopSettings(path, DesktopSettings{true}, &error)) << error;
    EXPECT_TRUE(loadDesktopSettings(path).winnableDealsOnly);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    ASSERT_TRUE(saveDesktopSettings(path, DesktopSettings{false}, &error)) << error;
    EXPECT_FALSE(loadDesktopSettings(path).winnableDealsOnly);

    // Lines not understood are passed over; a bad value keeps the default.
    std::ofstream(path, std::ios::trunc) << "garbage\n  winnable-deals-only =  true \r\nwinnable-deals-only=maybe\n";
    EXPECT_TRUE(loadDesktopSettings(path).winnableDealsOnly);
    std::ofstream(path, std::ios::trunc) << "winnable-deals-only=maybe\n";
    EXPECT_FALSE(loadDesktopSettings(path).winnableDealsOnly);

    // A folder where the file should be: the reason is given.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(saveDesktopSettings(path, DesktopSettings{true}, &error));
    EXPECT_NE(error.find("cannot write " + path), std::string::npos) << error;
}

}  // namespace
