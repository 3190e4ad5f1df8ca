// SPDX-License-Identifier: GPL-3.0-or-later
// Our own PNG reader, with which the builds without libpng read pictures (the drawn phone's art in
// the node build), held against libpng: the phone's art (fixed codes, rows filtered by the one
// above), the README's picture (libpng's own: dynamic codes and every filter), stored pictures, and
// broken files refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/png.h"
#include "platform/os/png_decode.h"
#include "platform/os/png_encoders.h"
#include "platform/window/SkinLayout.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PngDecode, ReadsWhatLibpngReads)
{
    const std::string data = FREECELL_SOURCE_DIR "/data/";
    for (const std::string& path : {data + window::SKIN_BODY_FILE, data + window::SKIN_LIT_FILE,
                                    data + window::SKIN_LEGENDS_FILE, data + "freecell-icon.png",
                                    std::string(FREECELL_SOURCE_DIR "/docs/freecell-window.png")}) {
        SCOPED_TRACE(path);
        std::vector<uint8_t> byLibpng, byOurs;
        int width = 0, height = 0, ourWidth = 0, ourHeight = 0;
        ASSERT_TRUE(os::readPngRgba(path, &byLibpng, &width, &height));
        std::string error;
        ASSERT_TRUE(os::decodePng(bytesOf(path), &byOurs, &ourWidth, &ourHeight, &error)) << error;
        EXPECT_EQ(ourWidth, width);
        EXPECT_EQ(ourHeight, height);
        EXPECT_TRUE(byOurs == byLibpng);
    }
}

TEST(PngDecode, ReadsStoredPictures)
{
    const int width = 300, height = 250;  // more than one stored block
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 37 + i / 1000);
    std::vector<uint8_t> file;
    ASSERT_TRUE(os::encodeStoredPng(width, height, rgb, true, &file));
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(os::decodePng(file, &rgba, &w, &h, &error)) << error;
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        ASSERT_TRUE(std::equal(&rgb[i * 3], &rgb[i * 3] + 3, &rgba[i * 4]) && rgba[i * 4 + 3] == 255) << "pixel " << i;
    }
}

TEST(PngDecode, BrokenFilesAreRefusedWithAReason)
{
    const std::vector<uint8_t> good = bytesOf(FREECELL_SOURCE_DIR "/data/" + std::string(window::SKIN_LEGENDS_FILE));
    ASSERT_GT(good.size(), 100u);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;  // inside the pixels: the chunk's check fails
    cases.push_back({"a changed byte", flipped});
    std::vector<uint8_t> signature = good;
    signature[1] = 'Q';
    cases.push_back({"another signature", signature});
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string error;
        EXPECT_FALSE(os::decodePng(bytes, &rgba, &w, &h, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
