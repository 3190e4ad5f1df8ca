// Our own PNG codec, which the builds without libpng read and write the window's pictures with, held
// against libpng: the phone's art (fixed codes, rows filtered by the one above), the README's picture
// (libpng's own: dynamic codes and every filter), stored pictures read back, and broken files refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "platform/window/PngCodec.h"
#include "platform/window/PngFile.h"
#include "platform/window/SkinLayout.h"

namespace {

// Decodes the same files with window::decodePng and with the libpng reader and expects identical
// size and pixels. bytesOf supplies the raw file, since our decoder works on bytes in memory while
// the libpng side takes a path. Pictures from encodePngStored go through both readers, and damaged
// copies of a good file must be refused with an error text.
std::vector<uint8_t> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PngCodec, ReadsWhatLibpngReads)
{
    const std::string data = FREECELL_SOURCE_DIR "/data/";
    for (const std::string& path : {data + window::SKIN_BODY_FILE, data + window::SKIN_LIT_FILE,
                                    data + window::SKIN_LEGENDS_FILE, data + "freecell-icon.png",
                                    std::string(FREECELL_SOURCE_DIR "/docs/freecell-window.png")}) {
        SCOPED_TRACE(path);
        window::ArgbPicture byLibpng, byOurs;
        ASSERT_TRUE(window::readPngArgb(path, &byLibpng));
        std::string error;
        ASSERT_TRUE(window::decodePng(bytesOf(path), &byOurs, &error)) << error;
        EXPECT_EQ(byOurs.width, byLibpng.width);
        EXPECT_EQ(byOurs.height, byLibpng.height);
        EXPECT_TRUE(byOurs.pixels == byLibpng.pixels);
    }
}

TEST(PngCodec, StoredPicturesReadBackTheSame)
{
    // With a filter byte each row takes 901 bytes, so 250 rows make 225250, which needs four
    // stored blocks of at most 65535.
    const int width = 300, height = 250;  // more than one stored block
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 37 + i / 1000);
    const std::vector<uint8_t> file = window::encodePngStored(width, height, rgb);
    testing_support::TemporaryFolder folder("freecell_png");
    const std::string path = folder.path() + "/stored.png";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before libpng opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    window::ArgbPicture byLibpng, byOurs;
    ASSERT_TRUE(window::readPngArgb(path, &byLibpng));
    std::string error;
    ASSERT_TRUE(window::decodePng(file, &byOurs, &error)) << error;
    ASSERT_EQ(byLibpng.width, width);
    EXPECT_TRUE(byOurs.pixels == byLibpng.pixels);
    // Ties the result to the source bytes, where the line above only compares the two readers.
    // Pixel 1 comes from bytes 3 to 5, and a picture without alpha reads as fully opaque.
    EXPECT_EQ(byLibpng.pixels[1], 0xFF000000u | uint32_t(rgb[3]) << 16 | uint32_t(rgb[4]) << 8 | rgb[5]);
}

TEST(PngCodec, BrokenFilesAreRefusedWithAReason)
{
    const std::vector<uint8_t> good = bytesOf(FREECELL_SOURCE_DIR "/data/" + std::string(window::SKIN_LEGENDS_FILE));
    // The cases below cut at the middle and change bytes by index, so an absent or tiny file must
    // stop the test here.
    ASSERT_GT(good.size(), 100u);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;  // inside the pixels: the chunk's check fails
    cases.push_back({"a changed byte", flipped});
    std::vector<uint8_t> signature = good;
    // Byte 1 of the PNG signature is the letter P.
    signature[1] = 'Q';
    cases.push_back({"another signature", signature});
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        window::ArgbPicture picture;
        std::string error;
        EXPECT_FALSE(window::decodePng(bytes, &picture, &error));
        // The string is new for each case, so the text must come from this very call.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
