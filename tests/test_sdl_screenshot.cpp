// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop screenshots: the pictures folder from user-dirs.dirs and the file name.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <regex>

#include "platform/sdl/Screenshot.h"

using desktop::picturesFolderFromUserDirs;

namespace {

// Checks two functions that need no window: picturesFolderFromUserDirs, fed whole file texts and a
// fixed home folder, and screenshotName, fed a fixed time.
struct UserDirsCase {
    const char* text;
    const char* folder;
};

// The rows fix the rules: $HOME becomes the given home, a trailing slash goes, escaped quotes are
// unescaped and the last assignment wins. A commented, relative or absent entry gives an empty
// string.
constexpr UserDirsCase kUserDirsCases[] = {
    {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
    {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
    {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
    {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann"},
    {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", "/home/ann/My \"Shots\""},
    {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
    {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
    {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
    {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    {"", ""},
};

TEST(DesktopScreenshot, PicturesFolderIsReadAsTheShellWould)
{
    for (const UserDirsCase& entry : kUserDirsCases) {
        EXPECT_EQ(picturesFolderFromUserDirs(entry.text, "/home/ann"), entry.folder) << entry.text;
    }
}

TEST(DesktopScreenshot, NameCarriesDateAndTime)
{
    // Only the shape is matched, not the exact hour, so the result does not depend on the
    // machine's time zone.
    EXPECT_TRUE(std::regex_match(desktop::screenshotName(1700000000),
                                 std::regex("freecell-20\\d\\d-\\d\\d-\\d\\d-\\d{6}\\.png")));
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
