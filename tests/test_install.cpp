// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program: cmake --install into a scratch prefix puts the program, its data, the menu
// entry, the icons, the manual page, the metadata, the completion and the documents in their places,
// and the installed copy runs on the data installed beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XSession.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The build folder is the program's, and its cache names the cmake that made it.
std::string cmakeOfThisBuild()
{
    std::istringstream cache(readText(fs::path(FREECELL_BINARY).parent_path() / "CMakeCache.txt"));
    const std::string key = "CMAKE_COMMAND:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return "cmake";
}

class InstalledCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "freecell-install-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        prefix_ = folder_ + "/prefix";
        CommandResult install = runCommand({cmakeOfThisBuild(), "--install", fs::path(FREECELL_BINARY).parent_path().string(),
                                            "--prefix", prefix_},
                                           environmentWith({}, {"DESTDIR"}), milliseconds(120000));
        ASSERT_EQ(install.status, 0) << install.output;
        data_ = prefix_ + "/share/" FREECELL_PACKAGE "/data";
    }

    void TearDown() override
    {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(folder_, ec);
    }

    // Swaps an installed data file for another installed one, so that a device made from the
    // installed data can be told from one made from the build tree's.
    void replaceInstalled(const std::string& name, const std::string& by)
    {
        fs::copy_file(data_ + "/" + by, data_ + "/" + name, fs::copy_options::overwrite_existing);
    }

    std::string folder_, prefix_, data_;
};

TEST_F(InstalledCopy, PutsTheProgramDataMenuEntryAndIconsInPlace)
{
    EXPECT_EQ(::access((prefix_ + "/" FREECELL_INSTALL_BINDIR "/freecell").c_str(), X_OK), 0);
    for (const char* name : {"Freecell_Images.bmp", "VantrelWorks_CardBacks_Small.bmp", "VantrelWorks_ButtonClick.wav",
                             "VantrelWorks_Cardflick.wav", "VantrelWorks_GameWon.wav", "Default.wav",
                             "freecell-icon.png"}) {
        EXPECT_TRUE(fs::is_regular_file(data_ + "/" + name)) << name;
    }
    // The theme's icon at every size; the 64-pixel one is the window's icon in the data folder, linked.
    const std::string icons = prefix_ + "/share/icons/hicolor/";
    for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        EXPECT_TRUE(fs::is_regular_file(icons + size + "/apps/" FREECELL_APP_ID ".png")) << size;
    }
    EXPECT_TRUE(fs::is_regular_file(icons + "symbolic/apps/" FREECELL_APP_ID "-symbolic.svg"));
    EXPECT_EQ(fs::read_symlink(icons + "64x64/apps/" FREECELL_APP_ID ".png"),
              "../../../../" FREECELL_PACKAGE "/data/freecell-icon.png");
    std::string entry = readText(prefix_ + "/share/applications/" FREECELL_APP_ID ".desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=FreeCell\n", "\nExec=freecell\n",
                             "\nIcon=" FREECELL_APP_ID "\n", "\nCategories=Game;CardGame;\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << "\nis not in\n" << entry;
    }
    // The menu entry is the desktop's, not the phone's: it stays out of the data put onto the device.
    EXPECT_FALSE(fs::exists(data_ + "/" FREECELL_APP_ID ".desktop"));
    // The manual page, the software centre's metadata, the shell completion and the documents.
    std::vector<std::string> files = {"share/man/man6/freecell.6.gz", "share/metainfo/" FREECELL_APP_ID ".metainfo.xml",
                                      "share/bash-completion/completions/freecell", "share/doc/" FREECELL_PACKAGE "/README.md"};
#ifdef FREECELL_INSTALL_DOCS
    files.insert(files.end(), {"share/doc/" FREECELL_PACKAGE "/copyright", "share/doc/" FREECELL_PACKAGE "/changelog.gz"});
#endif
    for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(prefix_ + "/" + file)) << file;
}

TEST_F(InstalledCopy, RunsHeadlessOnTheDataInstalledBesideIt)
{
    replaceInstalled("Default.wav", "VantrelWorks_ButtonClick.wav");
    const std::string device = folder_ + "/device";
    std::ofstream(folder_ + "/script.txt") << "wait 1000\nstate " << folder_ << "/splash.json\nwait 11000\nstate "
                                           << folder_ << "/dealt.json\n";
    CommandResult run = runCommand({prefix_ + "/" FREECELL_INSTALL_BINDIR "/freecell", "--headless", "--script", folder_ + "/script.txt",
                                    "--root", device},
                                   environmentWith({}, {}), milliseconds(120000));
    ASSERT_EQ(run.status, 0);
    nlohmann::json splash = nlohmann::json::parse(readText(folder_ + "/splash.json"), nullptr, false);
    nlohmann::json dealt = nlohmann::json::parse(readText(folder_ + "/dealt.json"), nullptr, false);
    ASSERT_TRUE(splash.is_object() && dealt.is_object());
    EXPECT_EQ(splash["screenState"], 1);
    EXPECT_EQ(dealt["screenState"], 4);
    EXPECT_EQ(dealt["systemBoxes"], nlohmann::json::array()) << "the bitmaps were not found";
    EXPECT_EQ(readText(device + "/Windows/Default.wav"), readText(data_ + "/VantrelWorks_ButtonClick.wav"))
        << "the device was not made from " << data_;
}

TEST_F(InstalledCopy, OpensItsWindowWithTheInstalledIcon)
{
#ifndef FREECELL_HAVE_SDL
    GTEST_SKIP() << "this build has no desktop window (SDL2 was not found)";
#endif
    XSession session(folder_);
    std::string why;
    if (!session.startServer(&why)) GTEST_SKIP() << "no X server for the window: " << why;
    // The window's icon swapped for the theme's 48-pixel one, to tell that the installed file is shown.
    fs::copy_file(prefix_ + "/share/icons/hicolor/48x48/apps/" FREECELL_APP_ID ".png", data_ + "/freecell-icon.png",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(folder_ + "/home");
    fs::create_directories(folder_ + "/run");
    fs::permissions(folder_ + "/run", fs::perms::owner_all, fs::perm_options::replace);
    ChildProcess game;
    ASSERT_TRUE(game.start({prefix_ + "/" FREECELL_INSTALL_BINDIR "/freecell", "--root", folder_ + "/device", "--scale", "1"},
                           session.environment(windowedGameSettings(folder_ + "/home", folder_ + "/run")),
                           folder_ + "/game.log"));
    std::vector<std::string> windows;
    ASSERT_TRUE(pollUntil([&] { return !(windows = session.windowsNamed("^Freecell$")).empty() || !game.running(); },
                          milliseconds(90000)));
    ASSERT_EQ(windows.size(), 1u) << readText(folder_ + "/game.log");
    // The icon is set just after the window is made.
    std::string icon;
    pollUntil(
        [&] {
            icon = session.client({"xprop", "-id", windows[0], "_NET_WM_ICON"}).output;
            return icon.find("Icon (") != std::string::npos;
        },
        milliseconds(90000));
    EXPECT_NE(icon.find("Icon (48 x 48)"), std::string::npos) << "not the installed icon:\n" << icon.substr(0, 200);
    // A request to end (as at log-out) closes the game as its close button does.
    ::kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.waitForExit(milliseconds(90000)), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

}  // namespace
