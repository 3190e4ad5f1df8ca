// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP reader and the image-sheet blits: where files are found, which files are refused, the
// bottom-up 5-6-5 conversion, the transparent key and the clipping of blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/SheetBlit.h"
#include "platform/os/device.h"
#include "store/InstallFolder.h"
#include "TestBackend.h"

namespace {

// Builds small 24-bit BMP files in memory, runs them through loadBitmap by name or decodeBitmap
// directly, and compares the 5-6-5 result with values computed here from the same pattern.
// Destinations are filled with UNTOUCHED first, so a pixel the reader skipped or wrote by mistake
// shows up. The file tests write to a temporary device and change the global install folder, which
// the fixture saves before and restores after each test. The blit tests need no files: they paint
// a sheet surface, draw a block of it onto a screen-sized target and check pixels inside and
// outside the block.
constexpr Pixel UNTOUCHED = 0x5A5A;

struct Bgr {
    // Declared in the order the three bytes of a stored pixel have in the file, so the braced
    // values in the tests read blue, green, red.
    uint8_t blue, green, red;
};

// Stored pixel of a test image: every row and column distinct, all three bytes used.
Bgr patternAt(int32_t column, int32_t storedRow)
{
    // The casts keep the low byte, so large columns and rows wrap: column 40 in row 0 gives blue
    // 280, stored as 24.
    return {static_cast<uint8_t>(column * 7 + storedRow), static_cast<uint8_t>(storedRow * 9), static_cast<uint8_t>(column ^ 0xA5)};
}

// Drops the low three bits of red and blue and the low two of green. Blue 0xFF, green 0x07, red
// 0x0F become 31, 1 and 1, which pack to 0x083F.
Pixel expectedPixel(Bgr p) { return static_cast<Pixel>(((p.red >> 3) << 11) | ((p.green >> 2) << 5) | (p.blue >> 3)); }

// Writes little-endian, low byte first, whatever the host's byte order. The vector must already
// reach past `at + 1`; nothing grows it.
void put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

// A 24-bit bottom-up BMP; the header fields can be spoiled afterwards through the offsets below.
struct BmpFile {
    // Byte offsets from the start of the file. The info header begins at 14, after the 14-byte
    // file header, and its first field is its own size.
    static constexpr size_t RESERVED1 = 6, RESERVED2 = 8, DATA_OFFSET = 10, INFO_SIZE = 14, WIDTH = 18,
                            HEIGHT = 22, PLANES = 26, BITS = 28, COMPRESSION = 30, COLORS_USED = 46;

    // `gap` bytes lie between the headers (and `colorsUsed` palette entries) and the pixel data.
    BmpFile(int32_t width, int32_t height, uint32_t colorsUsed = 0, uint32_t gap = 0)
        : width(width), height(height), rowSize((static_cast<size_t>(width) * 3 + 3) / 4 * 4)
    {
        // 54 is the 14-byte file header plus the 40-byte info header, and a palette entry takes 4
        // bytes. Two colours and a gap of 10 put the pixels at 54 + 8 + 10 = 72.
        dataStart = 54 + colorsUsed * 4 + gap;
        // Palette, gap and row padding keep the filler 0xEE, so a reader that starts at the wrong
        // byte or ignores the padding yields pixels that don't match the pattern.
        bytes.assign(dataStart + rowSize * static_cast<size_t>(height), 0xEE);
        bytes[0] = 'B';
        bytes[1] = 'M';
        put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
        // One 32-bit zero clears both 16-bit reserved fields, at 6 and 8.
        put32(bytes, RESERVED1, 0);
        put32(bytes, DATA_OFFSET, static_cast<uint32_t>(dataStart));
        put32(bytes, INFO_SIZE, 40);
        put32(bytes, WIDTH, static_cast<uint32_t>(width));
        put32(bytes, HEIGHT, static_cast<uint32_t>(height));
        put16(bytes, PLANES, 1);
        put16(bytes, BITS, 24);
        put32(bytes, COMPRESSION, 0);
        // Clears the rest of the info header, bytes 34 to 53. COLORS_USED at 46 lies in that
        // range, so it has to be written after this loop.
        for (size_t at = 34; at < 54; at += 4) put32(bytes, at, 0);
        put32(bytes, COLORS_USED, colorsUsed);
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) set(column, row, patternAt(column, row));
        }
    }
    // Rows count in stored order: row 0 is the bottom of the picture and row height - 1 its top.
    // Neither index is checked.
    void set(int32_t column, int32_t storedRow, Bgr p)
    {
        size_t at = dataStart + static_cast<size_t>(storedRow) * rowSize + static_cast<size_t>(column) * 3;
        bytes[at] = p.blue;
        bytes[at + 1] = p.green;
        bytes[at + 2] = p.red;
    }

    int32_t width, height;
    // rowSize is the pixel bytes rounded up to a multiple of 4: 162 pixels take 486 bytes and a
    // row of 488.
    size_t rowSize, dataStart = 0;
    std::vector<uint8_t> bytes;
};

// Checks that the destination holds the file's image, top row first.
void expectImage(const std::vector<Pixel>& pixels, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            ASSERT_EQ(pixels[static_cast<size_t>(y) * width + x], expectedPixel(patternAt(x, height - 1 - y)))
                << "pixel " << x << "," << y;
        }
    }
}

// The same folder that SetUp puts into installFolder, written relative to the device's root. The
// two must be changed together, or files written here are not where the loader looks.
const std::string installPath = "IPSM/Program Files/Vantrel Works/Tolvane/";

class BitmapFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // installFolder and installFolderKnown are globals, so a value left behind would reach the
        // tests that run later in the same process.
        savedFolder = installFolder;
        savedKnown = installFolderKnown;
        installFolder = L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane";
        installFolderKnown = true;
    }
    void TearDown() override
    {
        installFolder = savedFolder;
        installFolderKnown = savedKnown;
    }
    void write(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // failed but runs on.
        ASSERT_TRUE(os::writeFileAtomically(device.file(relative), bytes));
    }
    bool load(const wchar_t* name, int32_t width, int32_t height)
    {
        // Refilled on each call, so pixels from an earlier successful load can't satisfy the
        // checks after a later one.
        pixels.assign(static_cast<size_t>(width) * height, UNTOUCHED);
        return loadBitmap(name, width, height, pixels.data(), width, height);
    }
    bool untouched() const
    {
        return std::all_of(pixels.begin(), pixels.end(), [](Pixel p) { return p == UNTOUCHED; });
    }

    testing_support::TemporaryDevice device{false};
    std::vector<Pixel> pixels;
    std::wstring savedFolder;
    bool savedKnown = false;
};

TEST_F(BitmapFiles, SheetLoadsWithTheLastStoredRowOnTop)
{
    BmpFile file(256, 128);
    ASSERT_EQ(file.rowSize, 768u);
    ASSERT_EQ(file.bytes.size(), 54u + 768u * 128u);
    write(installPath + "Freecell_Images.bmp", file.bytes);
    ASSERT_TRUE(load(L"Freecell_Images.bmp", 256, 128));
    expectImage(pixels, 256, 128);
}

TEST_F(BitmapFiles, PaddedRowsOfTheCardBacks)
{
    BmpFile file(162, 28);
    ASSERT_EQ(file.rowSize, 488u);
    write(installPath + "VantrelWorks_CardBacks_Small.bmp", file.bytes);
    ASSERT_TRUE(load(L"VantrelWorks_CardBacks_Small.bmp", 162, 28));
    expectImage(pixels, 162, 28);
}

TEST_F(BitmapFiles, TheSystemFolderComesFirst)
{
    BmpFile system(4, 2), install(4, 2);
    // Stored row 1 of 2 is the top row, so this is pixels[0]. The system copy is red there and the
    // other blue, which tells which file was read.
    system.set(0, 1, {0x00, 0x00, 0xF8});
    install.set(0, 1, {0xF8, 0x00, 0x00});
    write("Windows/Both.bmp", system.bytes);
    write(installPath + "Both.bmp", install.bytes);
    ASSERT_TRUE(load(L"Both.bmp", 4, 2));
    EXPECT_EQ(pixels[0], COLOR_RED);
}

TEST_F(BitmapFiles, TheInstallFolderOnlyWhenItIsKnown)
{
    write(installPath + "Only.bmp", BmpFile(4, 2).bytes);
    EXPECT_TRUE(load(L"Only.bmp", 4, 2));
    // The file stays in place; only the flag changes, so the refusal can't come from a missing
    // file.
    installFolderKnown = false;
    EXPECT_FALSE(load(L"Only.bmp", 4, 2));
    EXPECT_TRUE(untouched());
    EXPECT_FALSE(load(L"Missing.bmp", 4, 2));
}

TEST_F(BitmapFiles, PathsLongerThan125CharactersAreRefused)
{
    // "\Windows\" is 9 characters.
    const std::string fits(125 - 9 - 4, 'f');
    // 9 + 112 + 4 makes 125 characters for the name that fits; one letter more makes 126, the
    // first length refused.
    const std::string tooLong(126 - 9 - 4, 'g');
    write("Windows/" + fits + ".bmp", BmpFile(4, 2).bytes);
    write("Windows/" + tooLong + ".bmp", BmpFile(4, 2).bytes);
    EXPECT_TRUE(load(std::wstring(fits.begin(), fits.end()).append(L".bmp").c_str(), 4, 2));
    EXPECT_FALSE(load(std::wstring(tooLong.begin(), tooLong.end()).append(L".bmp").c_str(), 4, 2));

    // The install folder (41 characters) with a sub-folder: 121 characters fit, 131 do not.
    for (size_t length : {70u, 80u}) {
        const std::string folder = installPath + std::string(length, 'x');
        std::filesystem::create_directories(device.file(folder));
        write(folder + "/Deep.bmp", BmpFile(4, 2).bytes);
        // 41 characters, a backslash, the sub-folder, another backslash and the 8 of Deep.bmp: 121
        // in all for 70 letters, 131 for 80.
        installFolder = L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane\\" + std::wstring(length, L'x');
        EXPECT_EQ(load(L"Deep.bmp", 4, 2), length == 70) << length;
    }
}

TEST_F(BitmapFiles, NullDestinationIsRefused)
{
    // The file itself is good, so the null pointer is the only thing left to refuse.
    write("Windows/Small.bmp", BmpFile(4, 2).bytes);
    EXPECT_FALSE(loadBitmap(L"Small.bmp", 4, 2, nullptr, 4, 2));
}

// The blue 0x84 of the sheet's transparent areas becomes the key; the top bits of each byte count.
TEST(BitmapConversion, FiveSixFiveFromTheTopBits)
{
    BmpFile file(3, 1);
    file.set(0, 0, {0x84, 0x00, 0x00});
    file.set(1, 0, {0xFF, 0x07, 0x0F});
    file.set(2, 0, {0x07, 0xFF, 0xF8});
    Pixel pixels[3] = {};
    ASSERT_TRUE(decodeBitmap(file.bytes.data(), file.bytes.size(), 3, 1, pixels, 3, 1));
    EXPECT_EQ(pixels[0], SHEET_KEY);
    EXPECT_EQ(pixels[1], 0x083F);
    EXPECT_EQ(pixels[2], 0xFFE0);
}

TEST(BitmapConversion, DataAtTheGivenOffsetPastPaletteAndGap)
{
    BmpFile file(5, 3, 2, 10);
    std::vector<Pixel> pixels(15, UNTOUCHED);
    ASSERT_TRUE(decodeBitmap(file.bytes.data(), file.bytes.size(), 5, 3, pixels.data(), 5, 3));
    expectImage(pixels, 5, 3);
}

TEST(BitmapConversion, OffsetZeroMeansRightAfterThePalette)
{
    BmpFile file(5, 3, 2, 10);
    // With the offset zero the reader starts at 54 + 2 * 4 = 62, ten bytes before the real data.
    // Bytes 62 to 64 are gap filler, hence 0xEE in all three colours at the bottom left pixel.
    put32(file.bytes, BmpFile::DATA_OFFSET, 0);
    std::vector<Pixel> pixels(15, UNTOUCHED);
    ASSERT_TRUE(decodeBitmap(file.bytes.data(), file.bytes.size(), 5, 3, pixels.data(), 5, 3));
    // The first stored row, the bottom one, now starts in the gap.
    EXPECT_EQ(pixels[10], expectedPixel({0xEE, 0xEE, 0xEE}));
    // Without a palette the data follows the headers.
    BmpFile plain(5, 3);
    put32(plain.bytes, BmpFile::DATA_OFFSET, 0);
    ASSERT_TRUE(decodeBitmap(plain.bytes.data(), plain.bytes.size(), 5, 3, pixels.data(), 5, 3));
    expectImage(pixels, 5, 3);
}

TEST(BitmapConversion, StrideAndRowsLimitWhatIsWritten)
{
    BmpFile file(4, 3);
    std::vector<Pixel> pixels(6 * 3, UNTOUCHED);
    // Stride 6 and two rows for an image of 4 x 3: columns 4 and 5 and the whole third row must
    // keep the filler, and the top two rows of the picture are the ones kept.
    ASSERT_TRUE(decodeBitmap(file.bytes.data(), file.bytes.size(), 4, 3, pixels.data(), 6, 2));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            Pixel expected = x < 4 && y < 2 ? expectedPixel(patternAt(x, 2 - y)) : UNTOUCHED;
            EXPECT_EQ(pixels[y * 6 + x], expected) << x << "," << y;
        }
    }
    std::fill(pixels.begin(), pixels.end(), UNTOUCHED);
    // Now the stride is narrower than the image. Each row may write just 2 pixels, so the three
    // rows end at index 5; a full 4-pixel last row would also overwrite 6 and 7.
    ASSERT_TRUE(decodeBitmap(file.bytes.data(), file.bytes.size(), 4, 3, pixels.data(), 2, 3));
    EXPECT_EQ(pixels[0], expectedPixel(patternAt(0, 2)));
    EXPECT_EQ(pixels[2], expectedPixel(patternAt(0, 1))) << "rows are `stride` apart";
    EXPECT_EQ(pixels[6], UNTOUCHED);
}

struct Spoil {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*apply)(BmpFile&);
};

class RefusedBitmap : public testing::TestWithParam<Spoil> {};

TEST_P(RefusedBitmap, LeavesTheDestinationUntouched)
{
    // Rows of 8 pixels take 24 bytes without padding, so the file is 54 + 96 = 150 bytes. The
    // parameter then spoils it in one respect.
    BmpFile file(8, 4);
    GetParam().apply(file);
    std::vector<Pixel> pixels(8 * 4, UNTOUCHED);
    EXPECT_FALSE(decodeBitmap(file.bytes.data(), file.bytes.size(), 8, 4, pixels.data(), 8, 4));
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](Pixel p) { return p == UNTOUCHED; }));
}

// Some entries pin down the arithmetic. A width of 7 still gives 24-byte rows, so the data is long
// enough and only the size comparison can refuse it. Data offset 0xFFFFFFF0 plus 96 bytes would
// wrap in 32 bits to 80, inside the 150-byte file. The oversized palette is refused although the
// data offset is still right. A new entry needs a name of its own made of letters, digits or
// underscores, because it becomes part of the test's name.
const Spoil spoils[] = {
    {"SignatureMB",
     [](BmpFile& f) {
         f.bytes[0] = 'M';
         f.bytes[1] = 'B';
     }},
    {"FirstReservedField", [](BmpFile& f) { put16(f.bytes, BmpFile::RESERVED1, 1); }},
    {"SecondReservedField", [](BmpFile& f) { put16(f.bytes, BmpFile::RESERVED2, 0x8000); }},
    {"OldHeaderOf12Bytes", [](BmpFile& f) { put32(f.bytes, BmpFile::INFO_SIZE, 12); }},
    {"NewerHeaderOf124Bytes", [](BmpFile& f) { put32(f.bytes, BmpFile::INFO_SIZE, 124); }},
    {"EightBitsPerPixel", [](BmpFile& f) { put16(f.bytes, BmpFile::BITS, 8); }},
    {"ThirtyTwoBitsPerPixel", [](BmpFile& f) { put16(f.bytes, BmpFile::BITS, 32); }},
    {"Compressed", [](BmpFile& f) { put32(f.bytes, BmpFile::COMPRESSION, 1); }},
    {"TopDown", [](BmpFile& f) { put32(f.bytes, BmpFile::HEIGHT, static_cast<uint32_t>(-4)); }},
    {"TwoPlanes", [](BmpFile& f) { put16(f.bytes, BmpFile::PLANES, 2); }},
    {"WiderThanAsked", [](BmpFile& f) { put32(f.bytes, BmpFile::WIDTH, 9); }},
    {"NarrowerThanAsked", [](BmpFile& f) { put32(f.bytes, BmpFile::WIDTH, 7); }},
    {"HigherThanAsked", [](BmpFile& f) { put32(f.bytes, BmpFile::HEIGHT, 5); }},
    {"HugeWidth", [](BmpFile& f) { put32(f.bytes, BmpFile::WIDTH, 0x7FFFFFFF); }},
    {"DataOneByteShort", [](BmpFile& f) { f.bytes.pop_back(); }},
    {"HeadersOnly", [](BmpFile& f) { f.bytes.resize(54); }},
    {"InfoHeaderCut", [](BmpFile& f) { f.bytes.resize(30); }},
    {"Empty", [](BmpFile& f) { f.bytes.clear(); }},
    {"DataOffsetPastTheEnd", [](BmpFile& f) { put32(f.bytes, BmpFile::DATA_OFFSET, 0xFFFFFFF0); }},
    {"PaletteLongerThanTheFile", [](BmpFile& f) { put32(f.bytes, BmpFile::COLORS_USED, 0xFFFFFFFF); }},
};

INSTANTIATE_TEST_SUITE_P(Spoiled, RefusedBitmap, testing::ValuesIn(spoils),
                         [](const testing::TestParamInfo<Spoil>& info) { return info.param.name; });

// Every cut of a good file is refused, reading only the bytes it was given (each copy is a block of
// exactly that size, so a read past it would be caught by the address sanitizer).
TEST(BitmapConversion, EveryTruncationIsRefused)
{
    // Rows are 18 bytes padded to 20, so the last two bytes of the file are padding; cutting even
    // those is refused.
    BmpFile file(6, 5);
    Pixel pixels[30];
    for (size_t size = 0; size < file.bytes.size(); ++size) {
        std::unique_ptr<uint8_t[]> cut(new uint8_t[size]);
        std::memcpy(cut.get(), file.bytes.data(), size);
        ASSERT_FALSE(decodeBitmap(cut.get(), size, 6, 5, pixels, 6, 5)) << size << " bytes";
    }
    EXPECT_TRUE(decodeBitmap(file.bytes.data(), file.bytes.size(), 6, 5, pixels, 6, 5));
}

TEST_F(BitmapFiles, TruncatedAndWrongSizedFilesAreRefused)
{
    BmpFile file(8, 4);
    write("Windows/Short.bmp", std::vector<uint8_t>(file.bytes.begin(), file.bytes.end() - 1));
    EXPECT_FALSE(load(L"Short.bmp", 8, 4));
    EXPECT_TRUE(untouched());
    write("Windows/Good.bmp", file.bytes);
    // An intact file is still refused when the caller asks for another width or height; the last
    // line shows that the file was good.
    EXPECT_FALSE(load(L"Good.bmp", 16, 4));
    EXPECT_FALSE(load(L"Good.bmp", 8, 2));
    EXPECT_TRUE(load(L"Good.bmp", 8, 4));
}

// --- image sheet blits ---------------------------------------------------------------------------

struct SheetCanvas {
    // The sheet starts fully transparent and the target in one plain colour, so a test paints only
    // the pixels it cares about and everything else must stay COLOR_CARD_FACE.
    SheetCanvas() : sheet(256, 128), target(SCREEN_WIDTH, SCREEN_HEIGHT)
    {
        std::fill_n(sheet.pixels, 256 * 128, SHEET_KEY);
        std::fill_n(target.pixels, SCREEN_WIDTH * SCREEN_HEIGHT, COLOR_CARD_FACE);
    }
    Pixel& sheetAt(int32_t x, int32_t y) { return sheet.pixels[y * 256 + x]; }
    Pixel targetAt(int32_t x, int32_t y) const { return target.pixels[y * SCREEN_WIDTH + x]; }
    Surface sheet;
    Surface target;
};

// The cursor frame: a ring two pixels wide around a transparent inside.
bool onCursorRing(int32_t c, int32_t r) { return c < 2 || c >= 22 || r < 2 || r >= 32; }

TEST(SheetBlit, CursorStencilLeavesTheCardVisibleInside)
{
    SheetCanvas canvas;
    // The block at 232,94 ends exactly at the sheet's lower right corner, 256 x 128. Each ring
    // pixel gets a different value, none of them the key, so a uniformly yellow result proves the
    // sheet acts only as a mask.
    for (int32_t r = 0; r < 34; ++r) {
        for (int32_t c = 0; c < 24; ++c) {
            if (onCursorRing(c, r)) canvas.sheetAt(232 + c, 94 + r) = static_cast<Pixel>(0x1000 + r * 24 + c);
        }
    }
    fillSheetMask(canvas.sheet, canvas.target, 40, 60, 24, 34, 232, 94, COLOR_YELLOW);
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
            int32_t c = x - 40, r = y - 60;
            bool inBlock = c >= 0 && c < 24 && r >= 0 && r < 34;
            Pixel expected = inBlock && onCursorRing(c, r) ? COLOR_YELLOW : COLOR_CARD_FACE;
            ASSERT_EQ(canvas.targetAt(x, y), expected) << x << "," << y;
        }
    }
}

TEST(SheetBlit, ImageCopiesAllButTheKey)
{
    SheetCanvas canvas;
    canvas.sheetAt(10, 56) = COLOR_RED;
    // The last pixel of the block, 10 + 5 and 56 + 5, so both far edges are known to be copied.
    canvas.sheetAt(15, 61) = COLOR_BLUE;
    canvas.sheetAt(16, 56) = COLOR_WHITE;  // just outside the 6 x 6 ornament
    drawSheetImage(canvas.sheet, canvas.target, 100, 30, 6, 6, 10, 56);
    EXPECT_EQ(canvas.targetAt(100, 30), COLOR_RED);
    EXPECT_EQ(canvas.targetAt(105, 35), COLOR_BLUE);
    EXPECT_EQ(canvas.targetAt(101, 30), COLOR_CARD_FACE);
    EXPECT_EQ(canvas.targetAt(106, 30), COLOR_CARD_FACE);
}

// Blocks hanging over the edge of the target or of the sheet draw only their overlap.
TEST(SheetBlit, BlocksAreClippedToBothSurfaces)
{
    SheetCanvas canvas;
    for (int32_t y = 0; y < 128; ++y) {
        // The set top bit keeps every value apart from the key, so no pixel is left out for being
        // transparent and only clipping can leave the target unchanged.
        for (int32_t x = 0; x < 256; ++x) canvas.sheetAt(x, y) = static_cast<Pixel>(0x8000 | (y << 8) | x);
    }
    drawSheetImage(canvas.sheet, canvas.target, -5, 210, 24, 34, 240, 100);
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
            int32_t c = x + 5, r = y - 210;
            // x starts at 0, so c starts at 5 and the block's first five columns are lost on the
            // left. The sheet ends at c = 15, which leaves target columns 0 to 10; r stops at 9
            // because row 220 is off the screen.
            bool drawn = c < 24 && r >= 0 && r < 10 && 240 + c < 256;
            Pixel expected = drawn ? canvas.sheetAt(240 + c, 100 + r) : COLOR_CARD_FACE;
            ASSERT_EQ(canvas.targetAt(x, y), expected) << x << "," << y;
        }
    }
    // Sheet column -2 + c is valid from c = 2, target column 172; sheet row 120 + r is valid up to
    // r = 7, target row 4. The points below sit on either side of these limits.
    fillSheetMask(canvas.sheet, canvas.target, 170, -3, 24, 34, -2, 120, COLOR_BLACK);
    EXPECT_EQ(canvas.targetAt(175, 0), COLOR_BLACK);
    EXPECT_EQ(canvas.targetAt(172, 4), COLOR_BLACK);
    EXPECT_EQ(canvas.targetAt(169, 0), COLOR_CARD_FACE);
    EXPECT_EQ(canvas.targetAt(171, 0), COLOR_CARD_FACE) << "column -1 of the sheet does not exist";
    EXPECT_EQ(canvas.targetAt(172, 5), COLOR_CARD_FACE) << "row 128 of the sheet does not exist";
}

TEST_F(BitmapFiles, LoadedKeyPixelsAreTransparent)
{
    BmpFile file(256, 128);
    // Stored row 127 is the top one, so this pixel lands at 3,0 of the loaded sheet and its blue
    // 0x84 converts to SHEET_KEY.
    file.set(3, 127, {0x84, 0x00, 0x00});
    write("Windows/Freecell_Images.bmp", file.bytes);
    Surface sheet(256, 128);
    ASSERT_TRUE(loadBitmap(L"Freecell_Images.bmp", 256, 128, sheet.pixels, 256, 128));
    Surface target(SCREEN_WIDTH, SCREEN_HEIGHT);
    std::fill_n(target.pixels, SCREEN_WIDTH * SCREEN_HEIGHT, COLOR_CARD_FACE);
    drawSheetImage(sheet, target, 0, 0, 5, 1, 0, 0);
    // The neighbour at 2,0 is copied, which shows that the block was drawn and that only the key
    // pixel was left out.
    EXPECT_EQ(target.pixels[2], sheet.pixels[2]);
    EXPECT_EQ(target.pixels[3], COLOR_CARD_FACE);
}

}  // namespace
