// Desktop screenshots: the pictures folder from user-dirs.dirs, the file name and the scaled picture.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <regex>

#include "platform/sdl/Screenshot.h"

using desktop::picturesFolderFromUserDirs;
using desktop::scaledRgb;

namespace {

struct UserDirsCase {
    const char* text;
    const char* folder;
};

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
    EXPECT_TRUE(std::regex_match(desktop::screenshotName(1700000000),
                                 std::regex("freecell-20\\d\\d-\\d\\d-\\d\\d-\\d{6}\\.png")));
}

TEST(DesktopScreenshot, PixelsWidenByBitReplicationAndScaleToBlocks)
{
    const uint16_t pixels[] = {0xF800, 0x07E0, 0x001F, 0x8410};  // red, green, blue, a mid grey; 2 x 2
    std::vector<uint8_t> rgb = scaledRgb(pixels, 2, 2, 2);
    ASSERT_EQ(rgb.size(), size_t(4 * 4 * 3));
    auto at = [&](int x, int y) { return std::vector<uint8_t>(rgb.begin() + (y * 4 + x) * 3, rgb.begin() + (y * 4 + x) * 3 + 3); };
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(1, 1), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(2, 0), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(at(3, 1), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(at(0, 2), (std::vector<uint8_t>{0, 0, 255}));
    EXPECT_EQ(at(3, 3), (std::vector<uint8_t>{132, 130, 132}));
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
