// SPDX-License-Identifier: GPL-3.0-or-later
// The committed pictures: current with their generator, and laid out the way the game reads them.
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/SkinArt.h"
#include "platform/window/SkinLayout.h"
#include "tools/artwork/Icon.h"
#include "tools/artwork/SheetLayout.h"

namespace {

using artwork::SheetBlock;

const std::string kDataDir = FREECELL_SOURCE_DIR "/data";
const std::string kIconDir = FREECELL_SOURCE_DIR "/platform/desktop/icons";

// Each name is looked up both in the folder the tool writes and in data/, so it must be the same
// in the two places.
constexpr const char* kArtworkFiles[] = {
    "Freecell_Images.bmp",
    "VantrelWorks_CardBacks_Small.bmp",
    "freecell-icon.png",
    window::SKIN_BODY_FILE,
    window::SKIN_LIT_FILE,
    window::SKIN_LEGENDS_FILE,
    window::SKIN_TOUCH_LEGENDS_FILE,
    window::LANDSCAPE_BODY_FILE,
    window::LANDSCAPE_LIT_FILE,
    window::LANDSCAPE_LEGENDS_FILE,
    window::LANDSCAPE_TOUCH_LEGENDS_FILE,
};

// The desktop theme's icons: every size the tool draws but the window's own 64-pixel one in data/.
std::vector<int> themeIconSizes()
{
    // The order of ICON_SIZES is kept. The 64-pixel icon is left out here and added by hand where
    // a test needs it.
    std::vector<int> sizes;
    for (int size : artwork::ICON_SIZES) {
        if (size != 64) sizes.push_back(size);
    }
    return sizes;
}

std::string themeIcon(int size) { return "icon-" + std::to_string(size) + ".png"; }

// A file that cannot be opened gives an empty vector rather than an error, so callers check the
// size or the content before they rely on it.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads a little-endian number of up to four bytes, starting from its highest byte. The bytes 36
// 00 00 00 in hexadecimal give 54. All the bytes asked for must lie inside the vector.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// A 24-bit bottom-up BMP turned into 5-6-5 pixels, top row first, the way the game converts it.
struct Picture565 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Expects a complete file with the fixed layout that BitmapsHaveTheHeadersTheGameReads checks: 54
// bytes of headers, a positive height, 24 bits a pixel and no compression. It does not look at
// those fields itself.
Picture565 decode565(const std::vector<uint8_t>& file)
{
    Picture565 p;
    p.width = static_cast<int>(le(file, 18, 4));
    p.height = static_cast<int>(le(file, 22, 4));
    // Stored rows are padded to a multiple of four bytes. A width of 21 needs 63 bytes, and (63 +
    // 3) with its low two bits cleared is 64.
    const size_t rowBytes = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // The file holds the bottom row first, so y = 0 reads the last stored row.
            size_t at = 54 + rowBytes * static_cast<size_t>(p.height - 1 - y) + 3 * static_cast<size_t>(x);
            // The three bytes of a pixel are stored blue, green, red.
            uint8_t blue = file[at], green = file[at + 1], red = file[at + 2];
            // The low bits are dropped, not rounded. Red 255, green 128 and blue 0 become 31, 32
            // and 0, which pack to 0xFC00.
            p.pixels[static_cast<size_t>(y) * p.width + x] =
                static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
        }
    return p;
}


// Each comparison adds 0 or 1 to the count. The block must lie wholly inside the sheet, since at()
// does no range check.
int keyPixelsIn(const Picture565& sheet, const SheetBlock& b)
{
    int keys = 0;
    for (int y = b.y; y < b.y + b.height; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) keys += sheet.at(x, y) == artwork::SHEET_KEY_565;
    return keys;
}

Picture565 committedSheet() { return decode565(readBytes(kDataDir + "/Freecell_Images.bmp")); }

}  // namespace

TEST(ArtworkFiles, CommittedFilesMatchTheGenerator)
{
#ifndef FREECELL_MAKE_ARTWORK
    GTEST_SKIP() << "the make_artwork tool is not part of this build";
#else
    testing_support::TemporaryFolder data("freecell_artwork"), icons("freecell_icons");
    // The path stays empty when the folder could not be made, and the tool must not be run with an
    // empty path.
    ASSERT_FALSE(data.path().empty());
    ASSERT_FALSE(icons.path().empty());
    // The quotes keep a path with spaces in it as one argument for the shell that std::system
    // starts.
    const std::string command =
        std::string("'") + FREECELL_MAKE_ARTWORK + "' '" + data.path() + "' --icons '" + icons.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::pair<std::string, std::string>> files;  // folder made, committed path
    for (const char* name : kArtworkFiles) files.emplace_back(data.path() + "/" + name, kDataDir + "/" + name);
    for (int size : themeIconSizes()) {
        files.emplace_back(icons.path() + "/" + themeIcon(size), kIconDir + "/" + themeIcon(size));
    }
    files.emplace_back(icons.path() + "/icon-symbolic.svg", kIconDir + "/icon-symbolic.svg");
    for (const auto& [made, committed] : files) {
        std::vector<uint8_t> bytes = readBytes(made);
        // Without this check a file missing on both sides would pass, because two empty vectors
        // are equal.
        ASSERT_FALSE(bytes.empty()) << made << " was not written";
        // Comparing inside EXPECT_TRUE keeps a failure to one line; EXPECT_EQ would print bytes of
        // both files.
        EXPECT_TRUE(bytes == readBytes(committed))
            << committed << " is stale: run make_artwork data --icons platform/desktop/icons and commit them";
    }
    // Nothing else lies among the theme's icons, so that none is installed that the tool does not make.
    size_t committedIcons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kIconDir)) committedIcons += entry.is_regular_file();
    // The one added to the sizes is icon-symbolic.svg. Only regular files directly in the folder
    // are counted.
    EXPECT_EQ(committedIcons, themeIconSizes().size() + 1);
#endif
}

TEST(ArtworkFiles, BitmapsHaveTheHeadersTheGameReads)
{
    struct Case {
        const char* name;
        uint32_t width, height;
    };
    for (const Case& c : {Case{"Freecell_Images.bmp", artwork::SHEET_WIDTH, artwork::SHEET_HEIGHT},
                          Case{"VantrelWorks_CardBacks_Small.bmp", artwork::BACK_STRIP_WIDTH, artwork::BACK_HEIGHT}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = readBytes(kDataDir + "/" + c.name);
        // Stops before the fields are read, since the last of them ends at byte 50 and the vector
        // is indexed without checks.
        ASSERT_GE(b.size(), 54u);
        const uint32_t rowBytes = (c.width * 3 + 3) & ~3u;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le(b, 2, 4), b.size());
        EXPECT_EQ(le(b, 6, 2), 0u);
        EXPECT_EQ(le(b, 8, 2), 0u);
        // decode565 starts reading pixels at this fixed offset, so a longer header would shift
        // every colour it returns.
        EXPECT_EQ(le(b, 10, 4), 54u);  // pixel data offset
        EXPECT_EQ(le(b, 14, 4), 40u);  // information header size
        EXPECT_EQ(le(b, 18, 4), c.width);
        EXPECT_EQ(le(b, 22, 4), c.height);  // positive: bottom-up
        EXPECT_EQ(le(b, 26, 2), 1u);        // planes
        EXPECT_EQ(le(b, 28, 2), 24u);       // bits per pixel
        EXPECT_EQ(le(b, 30, 4), 0u);        // uncompressed
        EXPECT_EQ(le(b, 46, 4), 0u);        // no palette
        // Nothing may follow the pixel rows: the two headers and the padded rows make up the whole
        // file.
        EXPECT_EQ(b.size(), 54u + rowBytes * c.height);
    }
}

TEST(ArtworkFiles, SheetIsTransparentOutsideItsBlocks)
{
    Picture565 sheet = committedSheet();
    // The block coordinates are measured on a sheet of this width, so they mean nothing on
    // another.
    ASSERT_EQ(sheet.width, artwork::SHEET_WIDTH);
    int stray = 0;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            if (!artwork::inAnyBlock(x, y) && sheet.at(x, y) != artwork::SHEET_KEY_565) {
                // The first five stray pixels are reported one by one, and the rest are only
                // counted, so a badly drawn sheet does not flood the log.
                if (stray++ < 5) ADD_FAILURE() << "pixel (" << x << "," << y << ") outside the blocks is not the key";
            }
    EXPECT_EQ(stray, 0);
}

TEST(ArtworkFiles, SheetBlocksAreOpaqueOrStencilledAsTheScreensNeed)
{
    Picture565 sheet = committedSheet();
    // The splash draws its square over a screen it did not clear, and the About logo stands on white.
    EXPECT_EQ(keyPixelsIn(sheet, artwork::SPLASH_SQUARE), 0);
    EXPECT_EQ(keyPixelsIn(sheet, artwork::ABOUT_LOGO), 0);
    // Stencils and overlays have both a shape and a see-through ground.
    for (const SheetBlock& b : {artwork::CREDIT_SYMBOL, artwork::VALUE_MARKER, artwork::ORNAMENT, artwork::PHONE_KEYS,
                                artwork::BANNER_DARK, artwork::BANNER_LIGHT, artwork::CURSOR_FRAME,
                                artwork::SPLASH_LOGO}) {
        // A count of zero would mean a solid block, and a count equal to the area an empty one.
        // Both are failures here.
        int keys = keyPixelsIn(sheet, b);
        EXPECT_GT(keys, 0) << b.name;
        EXPECT_LT(keys, b.width * b.height) << b.name;
    }
}

TEST(ArtworkFiles, CursorFrameLeavesTheCardSlotVisible)
{
    Picture565 sheet = committedSheet();
    // The slot covers columns 2 to 21 and rows 2 to 31 of the frame. The first loop leaves out its
    // outermost pixel on each side, so it checks 3 to 20 and 3 to 30.
    const SheetBlock& f = artwork::CURSOR_FRAME;
    // The 20 x 30 slot sits at (2, 2) in the frame; past its rounded corners the frame may cover it.
    for (int y = 3; y <= 30; ++y)
        for (int x = 3; x <= 20; ++x)
            EXPECT_EQ(sheet.at(f.x + x, f.y + y), artwork::SHEET_KEY_565) << "frame pixel (" << x << "," << y << ")";
    // And the two-pixel ring around it is drawn all the way round.
    for (int x = 4; x <= 19; ++x) {
        // Of the ring's two lines on each side one is sampled: the outer at the top and bottom,
        // rows 0 and 33, and the inner at the left and right, columns 1 and 22. The corners are
        // left out because they may be rounded.
        EXPECT_NE(sheet.at(f.x + x, f.y + 0), artwork::SHEET_KEY_565);
        EXPECT_NE(sheet.at(f.x + x, f.y + 33), artwork::SHEET_KEY_565);
    }
    for (int y = 4; y <= 29; ++y) {
        EXPECT_NE(sheet.at(f.x + 1, f.y + y), artwork::SHEET_KEY_565);
        EXPECT_NE(sheet.at(f.x + 22, f.y + y), artwork::SHEET_KEY_565);
    }
}

TEST(ArtworkFiles, NineDifferentCardBacks)
{
    Picture565 strip = decode565(readBytes(kDataDir + "/VantrelWorks_CardBacks_Small.bmp"));
    ASSERT_EQ(strip.width, artwork::BACK_STRIP_WIDTH);
    // Copies one back out of the strip. The backs stand side by side, so back k starts at column
    // BACK_WIDTH * k.
    auto back = [&](int k) {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < artwork::BACK_HEIGHT; ++y)
            for (int x = 0; x < artwork::BACK_WIDTH; ++x) pixels.push_back(strip.at(artwork::BACK_WIDTH * k + x, y));
        return pixels;
    };
    // Starting b after a compares each pair once and never a back with itself; nine backs make 36
    // pairs.
    for (int a = 0; a < artwork::BACK_COUNT; ++a)
        for (int b = a + 1; b < artwork::BACK_COUNT; ++b) EXPECT_NE(back(a), back(b)) << "backs " << a << " and " << b;
}

TEST(ArtworkFiles, IconsAreSquareRgbaPngsWithAClearGround)
{
    std::vector<std::pair<int, std::string>> icons = {{64, kDataDir + "/freecell-icon.png"}};
    for (int size : themeIconSizes()) icons.emplace_back(size, kIconDir + "/" + themeIcon(size));
    for (const auto& icon : icons) {
        const int size = icon.first;
        const std::string& path = icon.second;
        SCOPED_TRACE(path);
        png_image image{};
        // libpng's simplified reader needs the structure zeroed and its version set before the
        // first call.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
        EXPECT_EQ(image.width, static_cast<png_uint_32>(size));
        EXPECT_EQ(image.height, static_cast<png_uint_32>(size));
        // At this point the format still describes the file. The next assignment replaces it with
        // the layout wanted for the output, so the alpha check has to come first.
        EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_ALPHA);
        image.format = PNG_FORMAT_RGBA;
        // The size depends on the format just chosen: four bytes a pixel, so 16384 for the
        // 64-pixel icon.
        std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
        // Alpha is the fourth byte of each pixel. In a 64-pixel icon the top right corner, (63,
        // 0), is at 63 * 4 + 3 = 255.
        auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * size + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(size - 1, 0), 0);
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
    }
}

TEST(ArtworkFiles, EachPhonesKeysLightInsideTheirBoxesAndNowhereElseAndCarryTheirLegends)
{
    window::SkinArt art;
    std::string error;
    ASSERT_TRUE(window::loadSkinArt(kDataDir, &art, &error)) << error;
    for (const window::SkinShape* shape : window::SKIN_SHAPES) {
        SCOPED_TRACE(shape->name);
        // The pictures are chosen by the shape's address, and a shape other than PHONE_SHAPE gets
        // the landscape ones. A further shape in SKIN_SHAPES would need its own case here.
        const window::SkinPictures& p = shape == &window::PHONE_SHAPE ? art.phone : art.landscape;
        auto inAKey = [&](int x, int y) {
            for (int i = 0; i < shape->keyCount; ++i) {
                if (shape->keys[i].box.contains(x, y)) return true;
            }
            return false;
        };
        for (int y = 0; y < shape->height; ++y) {
            for (int x = 0; x < shape->width; ++x) {
                const size_t at = size_t(y) * shape->width + x;
                // Alpha is the top byte of a pixel, so shifting by 24 leaves only that.
                ASSERT_EQ(p.body.pixels[at] >> 24, 255u) << "the phone is opaque";
                if (!inAKey(x, y)) {
                    // Outside the boxes the lit picture must equal the body exactly, colour and
                    // alpha alike. The assertion ends the test at the first difference.
                    ASSERT_EQ(p.lit.pixels[at], p.body.pixels[at]) << x << "," << y;
                }
            }
        }
        for (int i = 0; i < shape->keyCount; ++i) {
            const window::SkinKey& k = shape->keys[i];
            int lit = 0, legend = 0, touch = 0;
            // bottom() and right() are used as the first row and column past the box.
            for (int y = k.box.y; y < k.box.bottom(); ++y) {
                for (int x = k.box.x; x < k.box.right(); ++x) {
                    const size_t at = size_t(y) * shape->width + x;
                    lit += p.lit.pixels[at] != p.body.pixels[at];
                    legend += (p.legends.pixels[at] >> 24) != 0;
                    touch += (p.touchLegends.pixels[at] >> 24) != 0;
                }
            }
            // More than half of the box must change. A box of 15 x 15 has 225 pixels, half of
            // which is cut to 112, so 113 are needed.
            EXPECT_GT(lit, k.box.width * k.box.height / 2) << k.name << " lights";
            // The skip comes after the lighting check, so this key must light like the others and
            // is excused only from having legends in its box.
            if (std::string(k.name) == "power") continue;  // its legends stand beside it
            // This works both ways: a key with a legend must have some drawn in its box, and a key
            // without one must have none.
            EXPECT_EQ(legend > 0, k.legend[0] != '\0') << k.name << "'s desktop legend";
            EXPECT_EQ(touch > 0, k.touchLegend[0] != '\0') << k.name << "'s own name";
        }
        // The display's place is left for the display.
        const window::Rect d = shape->display;
        // Both sets of legends must be fully transparent over the display, or they would cover
        // part of what it shows.
        for (int y = d.y; y < d.bottom(); ++y) {
            for (int x = d.x; x < d.right(); ++x) {
                ASSERT_EQ(p.legends.pixels[size_t(y) * shape->width + x] >> 24, 0u);
                ASSERT_EQ(p.touchLegends.pixels[size_t(y) * shape->width + x] >> 24, 0u);
            }
        }
    }
}
