// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP reader: checks the two headers, reads the needed bytes into one block and converts the
// bottom-up 24-bit rows to 5-6-5 pixels.
#include "gfx/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/os/files.h"
#include "store/InstallFolder.h"

namespace {

constexpr size_t FILE_HEADER_SIZE = 14;
constexpr size_t INFO_HEADER_SIZE = 40;
constexpr size_t HEADERS_SIZE = FILE_HEADER_SIZE + INFO_HEADER_SIZE;
// The composed path has room for this many characters and a terminator.
constexpr size_t MAX_PATH_CHARS = 125;

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

int32_t readSigned32(const uint8_t* p) { return static_cast<int32_t>(read32(p)); }

// Where the parts of an accepted file lie, in bytes from its start. All sizes are 64-bit: with the
// width and height limited to positive 32-bit values no product or sum below can overflow.
struct BitmapLayout {
    uint64_t paletteEnd = 0;  // headers and palette
    uint64_t dataStart = 0;
    uint64_t rowSize = 0;
    uint64_t dataSize = 0;
    uint32_t dataOffset = 0;  // as the file header gives it; 0 means "after the palette"

    uint64_t end() const { return std::max(paletteEnd, dataStart + dataSize); }
};

uint64_t paletteSize(uint32_t colorsUsed, uint16_t bitsPerPixel)
{
    if (colorsUsed != 0) return static_cast<uint16_t>(colorsUsed * 4u);
    switch (bitsPerPixel) {
        case 1: return 8;
        case 2: return 16;
        case 4: return 64;
        case 8: return 1024;
        default: return 0;
    }
}

// Checks the 54 header bytes. Only 24-bit uncompressed bottom-up files of exactly the asked size are
// taken, so the conversion never reads past the data that the file holds.
bool readLayout(const uint8_t* headers, int32_t width, int32_t height, BitmapLayout* layout)
{
    if (width <= 0 || height <= 0) return false;
    if (headers[0] != 0x42 || headers[1] != 0x4D || read16(headers + 6) != 0 || read16(headers + 8) != 0) {
        return false;
    }
    const uint8_t* info = headers + FILE_HEADER_SIZE;
    if (read32(info) != INFO_HEADER_SIZE) return false;
    const int32_t fileWidth = readSigned32(info + 4);
    const int32_t fileHeight = readSigned32(info + 8);
    const uint16_t planes = read16(info + 12);
    const uint16_t bitsPerPixel = read16(info + 14);
    const uint32_t compression = read32(info + 16);
    const uint32_t colorsUsed = read32(info + 32);
    if (fileWidth != width || fileHeight != height || planes != 1 || bitsPerPixel != 24 || compression != 0) {
        return false;
    }
    layout->paletteEnd = HEADERS_SIZE + paletteSize(colorsUsed, bitsPerPixel);
    layout->rowSize = (static_cast<uint64_t>(fileWidth) * bitsPerPixel * planes + 31) / 32 * 4;
    layout->dataSize = static_cast<uint64_t>(fileHeight) * layout->rowSize;
    if (layout->dataSize == 0) return false;
    layout->dataOffset = read32(headers + 10);
    layout->dataStart = layout->dataOffset != 0 ? layout->dataOffset : layout->paletteEnd;
    return true;
}

Pixel toPixel(uint8_t blue, uint8_t green, uint8_t red)
{
    return static_cast<Pixel>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

// The top image row is the last row stored.
void convertRows(const uint8_t* data, const BitmapLayout& layout, int32_t width, int32_t height, Pixel* destination,
                 int32_t stride, int32_t rows)
{
    const int32_t rowCount = std::clamp(rows, 0, height);
    const int32_t columnCount = std::clamp(stride, 0, width);
    for (int32_t i = 0; i < rowCount; ++i) {
        const uint8_t* source = data + static_cast<uint64_t>(height - 1 - i) * layout.rowSize;
        Pixel* target = destination + static_cast<int64_t>(i) * stride;
        for (int32_t j = 0; j < columnCount; ++j, source += 3) target[j] = toPixel(source[0], source[1], source[2]);
    }
}

// Opens "<folder>\<name>" for reading; a path too long for the phone's buffer is not tried.
os::HANDLE openIn(const std::wstring& folder, const wchar_t* name)
{
    const std::wstring path = folder + L"\\" + name;
    if (path.size() > MAX_PATH_CHARS) return os::INVALID_HANDLE_VALUE;
    return os::CreateFileW(path.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr, os::OPEN_EXISTING,
                           os::FILE_ATTRIBUTE_NORMAL, nullptr);
}

os::HANDLE openBitmapFile(const wchar_t* name)
{
    os::HANDLE file = openIn(L"\\Windows", name);
    if (file != os::INVALID_HANDLE_VALUE || !installFolderKnown) return file;
    return openIn(installFolder, name);
}

bool readExactly(os::HANDLE file, uint8_t* buffer, uint64_t count)
{
    os::DWORD got = 0;
    return os::ReadFile(file, buffer, static_cast<os::DWORD>(count), &got, nullptr) && got == count;
}

// Reads the headers, the palette and the pixel data into one block laid out as the file is, so that
// it can be decoded like a whole file. Bytes between the palette and the data are not read.
struct FileBlock {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};

bool readBitmapFile(os::HANDLE file, int32_t width, int32_t height, FileBlock* block)
{
    uint8_t headers[HEADERS_SIZE];
    BitmapLayout layout;
    if (!readExactly(file, headers, HEADERS_SIZE) || !readLayout(headers, width, height, &layout)) return false;
    // A header that promises more than the file holds would fail its reads anyway; refusing it here
    // keeps a bogus size from being allocated.
    if (layout.end() > os::GetFileSize(file, nullptr)) return false;
    block->size = static_cast<size_t>(layout.end());
    block->bytes.reset(new (std::nothrow) uint8_t[block->size]());
    if (!block->bytes) return false;
    uint8_t* bytes = block->bytes.get();
    std::memcpy(bytes, headers, HEADERS_SIZE);
    if (layout.paletteEnd > HEADERS_SIZE &&
        !readExactly(file, bytes + HEADERS_SIZE, layout.paletteEnd - HEADERS_SIZE)) {
        return false;
    }
    if (layout.dataOffset != 0) {
        os::LONG high = 0;
        if (os::SetFilePointer(file, static_cast<os::LONG>(layout.dataOffset), &high, os::FILE_BEGIN) !=
            layout.dataOffset) {
            return false;
        }
    }
    return readExactly(file, bytes + layout.dataStart, layout.dataSize);
}

}  // namespace

bool decodeBitmap(const uint8_t* bytes, size_t size, int32_t width, int32_t height, Pixel* destination,
                  int32_t stride, int32_t rows)
{
    BitmapLayout layout;
    if (bytes == nullptr || destination == nullptr || size < HEADERS_SIZE) return false;
    if (!readLayout(bytes, width, height, &layout) || layout.end() > size) return false;
    convertRows(bytes + layout.dataStart, layout, width, height, destination, stride, rows);
    return true;
}

bool loadBitmap(const wchar_t* fileName, int32_t width, int32_t height, Pixel* destination, int32_t stride,
                int32_t rows)
{
    if (destination == nullptr || fileName == nullptr) return false;
    os::HANDLE file = openBitmapFile(fileName);
    if (file == os::INVALID_HANDLE_VALUE) return false;
    FileBlock block;
    const bool read = readBitmapFile(file, width, height, &block);
    os::CloseHandle(file);
    return read && decodeBitmap(block.bytes.get(), block.size, width, height, destination, stride, rows);
}
