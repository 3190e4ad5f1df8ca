// SPDX-License-Identifier: GPL-3.0-or-later
// The page's icons (platform/web/icons/, named by its web manifest) are what make_page_icons draws,
// at the sizes the manifest gives; the maskable one is opaque to its edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "platform/os/png_decode.h"

namespace {

// Guards the committed page icons in two ways: the generator is run into a temporary folder and
// its files are compared byte for byte with the committed ones, and the committed ones are decoded
// and checked against the manifest's text. Both tests walk the same table of icons, so an icon
// added there is covered by both.
const std::string kIconDir = FREECELL_SOURCE_DIR "/platform/web/icons";

// A file that cannot be opened gives an empty vector and no error, so callers have to check for
// that themselves.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path)
{
    std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

struct Icon {
    const char* name;
    // Width and height in pixels; the icons are square.
    int size;
};
constexpr Icon kIcons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}, {"icon-maskable-512.png", 512}};

}  // namespace

TEST(PageIcons, CommittedIconsMatchTheGenerator)
{
#ifndef FREECELL_MAKE_PAGE_ICONS
    GTEST_SKIP() << "the make_page_icons tool is not part of this build";
#else
    testing_support::TemporaryFolder folder("freecell_page_icons");
    ASSERT_FALSE(folder.path().empty());
    // The single quotes keep paths with spaces whole in the shell.
    const std::string command = std::string("'") + FREECELL_MAKE_PAGE_ICONS + "' '" + folder.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Icon& icon : kIcons) {
        std::vector<uint8_t> made = readBytes(folder.path() + "/" + icon.name);
        // Has to come before the comparison: two missing files would both read as empty and count
        // as equal.
        ASSERT_FALSE(made.empty()) << icon.name << " was not written";
        EXPECT_TRUE(made == readBytes(kIconDir + "/" + icon.name))
            << "platform/web/icons/" << icon.name << " is stale: run make_page_icons platform/web/icons and commit it";
    }
#endif
}

TEST(PageIcons, TheManifestNamesEachIconAtItsSize)
{
    const std::string manifest = readText(FREECELL_SOURCE_DIR "/platform/web/manifest.webmanifest");
    for (const Icon& icon : kIcons) {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        std::string error;
        ASSERT_TRUE(os::decodePng(readBytes(kIconDir + "/" + icon.name), &rgba, &width, &height, &error))
            << icon.name << ": " << error;
        EXPECT_EQ(width, icon.size) << icon.name;
        EXPECT_EQ(height, icon.size) << icon.name;
        if (std::string(icon.name).find("maskable") != std::string::npos) {
            bool opaque = true;
            // Alpha is the fourth byte of a pixel, at 3, 7, 11 and so on.
            for (size_t i = 3; i < rgba.size(); i += 4) opaque = opaque && rgba[i] == 0xFF;
            EXPECT_TRUE(opaque) << icon.name << " must fill its square: a mask may keep any of it";
        }
        // Searched as literal text, so the manifest must keep this order and spacing, as in
        // "icons/icon-192.png", "sizes": "192x192".
        const std::string entry = std::string("\"src\": \"icons/") + icon.name + "\", \"sizes\": \"" +
                                  std::to_string(icon.size) + "x" + std::to_string(icon.size) + "\"";
        EXPECT_NE(manifest.find(entry), std::string::npos) << entry;
    }
}
