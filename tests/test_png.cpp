// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the backends write: 5-6-5 pixels widened by bit replication and scaled to blocks, one
// PNG writer that replaces its file atomically and marks sRGB only when asked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "platform/os/device.h"
#include "platform/os/png.h"
#include "platform/os/png_encoders.h"

namespace {

// Writes small pictures to a temporary folder and checks them by reading the pixels back or by
// comparing the raw bytes of the files, which fileText returns. Pixels start as 5-6-5 values or as
// a computed RGB pattern, go through an encoder and a file write, and come back through
// readPngRgb. Raw bytes serve where pixels cannot tell: whether the sRGB mark is present, whether
// two writers give the same file, and whether a failed write left the old one alone.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Pictures, PixelsWidenByBitReplicationAndScaleToBlocks)
{
    const uint16_t pixels[] = {0xF800, 0x07E0, 0x001F, 0x8410};  // red, green, blue, a mid grey; 2 x 2
    std::vector<uint8_t> rgb = os::widenedRgb(pixels, 2, 2, 2);
    ASSERT_EQ(rgb.size(), size_t(4 * 4 * 3));
    // Four pixels of three bytes make a row, so pixel (3, 3) starts at byte (3 * 4 + 3) * 3 = 45
    // of 48.
    auto at = [&](int x, int y) { return std::vector<uint8_t>(rgb.begin() + (y * 4 + x) * 3, rgb.begin() + (y * 4 + x) * 3 + 3); };
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(1, 1), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(2, 0), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(at(3, 1), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(at(0, 2), (std::vector<uint8_t>{0, 0, 255}));
    // 0x8410 holds red 16, green 32 and blue 16. Five bits widen to 16 * 8 + 16 / 4 = 132 and six
    // bits to 32 * 4 + 32 / 16 = 130, so the grey comes out slightly uneven.
    EXPECT_EQ(at(3, 3), (std::vector<uint8_t>{132, 130, 132}));
}

TEST(Pictures, WrittenPixelsReadBackAndOnlyAMarkedPictureSaysSrgb)
{
    testing_support::TemporaryFolder folder;
    const uint16_t pixels[] = {0x0000, 0xFFFF, 0x1234, 0xF81F, 0x07E0, 0x8410};  // 3 x 2
    const std::vector<uint8_t> rgb = os::widenedRgb(pixels, 3, 2);
    for (bool marked : {false, true}) {
        const std::string path = folder.path() + (marked ? "/marked.png" : "/plain.png");
        std::string error;
        ASSERT_TRUE(os::writePngRgb(path, 3, 2, rgb, marked, &error)) << error;
        std::vector<uint8_t> read;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(os::readPngRgb(path, &read, &width, &height));
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(read, rgb);
        // A PNG chunk's type stands in the file as plain letters, so searching the bytes is enough
        // to find the mark.
        EXPECT_EQ(fileText(path).find("sRGB") != std::string::npos, marked);
    }
    EXPECT_TRUE(os::writePng565(folder.path() + "/shot.png", pixels, 3, 2));
    // Equal bytes show that the 5-6-5 way gives the same file as the RGB way without the mark.
    EXPECT_EQ(fileText(folder.path() + "/shot.png"), fileText(folder.path() + "/plain.png"));
}

// The WebAssembly build's pictures: stored deflate blocks that libpng reads back to the same pixels,
// over more than one block (a 176 x 220 shot takes two) and with and without the sRGB mark.
TEST(Pictures, StoredPicturesReadBackToTheSamePixels)
{
    testing_support::TemporaryFolder folder;
    struct Size {
        int width, height;
    };
    // A stored block holds at most 65535 bytes and each row adds a filter byte. 21845 x 1 makes
    // 21845 * 3 + 1 = 65536 bytes, one too many for a single block; 257 x 255 makes 772 * 255 =
    // 196860, which needs four.
    for (Size size : {Size{1, 1}, Size{176, 220}, Size{21845, 1}, Size{257, 255}}) {
        std::vector<uint8_t> rgb(static_cast<size_t>(size.width) * size.height * 3);
        // i * 7 alone would repeat every 256 bytes; adding i / 251 shifts the pattern along, so
        // that misplaced blocks show up as different pixels.
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 251);
        for (bool marked : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + (marked ? ", marked" : ""));
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(os::encodeStoredPng(size.width, size.height, rgb, marked, &bytes));
            const std::string path = folder.path() + "/stored.png";
            ASSERT_TRUE(os::writeFileAtomically(path, bytes));
            std::vector<uint8_t> read;
            int width = 0;
            int height = 0;
            ASSERT_TRUE(os::readPngRgb(path, &read, &width, &height));
            EXPECT_EQ(width, size.width);
            EXPECT_EQ(height, size.height);
            EXPECT_TRUE(read == rgb);
            EXPECT_EQ(fileText(path).find("sRGB") != std::string::npos, marked);
        }
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(os::encodeStoredPng(2, 2, std::vector<uint8_t>(3), false, &bytes)) << "too few pixels";
}

TEST(Pictures, AFailedWriteLeavesThePreviousPicture)
{
    testing_support::TemporaryFolder folder;
    const std::string path = folder.path() + "/shot.png";
    const uint16_t first[] = {0xFFFF};
    const uint16_t second[] = {0x0000};
    ASSERT_TRUE(os::writePng565(path, first, 1, 1));
    const std::string before = fileText(path);
    os::failWritesAfter(8);
    EXPECT_FALSE(os::writePng565(path, second, 1, 1));
    // The failure is switched off right after the one write it is meant for, so that no later
    // write runs under it.
    os::failWritesAfter(-1);
    EXPECT_EQ(fileText(path), before);
    std::string error;
    // 2 x 2 pixels need 12 bytes and only 3 are given; the refusal must come with a reason and
    // leave the file alone.
    EXPECT_FALSE(os::writePngRgb(path, 2, 2, std::vector<uint8_t>(3), false, &error)) << "too few pixels";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileText(path), before);
}

}  // namespace
