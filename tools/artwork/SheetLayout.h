// SPDX-License-Identifier: GPL-3.0-or-later
// Where each picture of the image sheet lies, and the sizes of the two bitmap files.
#pragma once

#include <cstdint>

namespace artwork {

// Fixes the geometry shared by the drawing code: the sheet's size, the rectangle each picture
// takes on it, and the points where the splash screen puts them. makeSheet copies the pictures
// into these rectangles, and countSplashSeams rebuilds the splash from the same numbers. Moving a
// block or a splash position here therefore changes both.
constexpr int SHEET_WIDTH = 256;
constexpr int SHEET_HEIGHT = 128;
constexpr uint16_t SHEET_KEY_565 = 0x0010;

constexpr int BACK_WIDTH = 18;
constexpr int BACK_HEIGHT = 28;
constexpr int BACK_COUNT = 9;
constexpr int BACK_STRIP_WIDTH = BACK_WIDTH * BACK_COUNT;

struct SheetBlock {
    const char* name;
    int x, y, width, height;
};

constexpr SheetBlock SPLASH_SQUARE = {"splash square", 0, 0, 56, 56};
constexpr SheetBlock SPLASH_BAND_TOP = {"splash band (top)", 57, 0, 176, 21};
constexpr SheetBlock SPLASH_BAND_LOW = {"splash band (under the logo)", 57, 21, 176, 21};
constexpr SheetBlock SPLASH_LOGO = {"splash logo", 57, 42, 133, 30};
constexpr SheetBlock ABOUT_LOGO = {"about logo", 57, 74, 129, 27};
constexpr SheetBlock CREDIT_SYMBOL = {"credit symbol", 0, 76, 10, 10};
constexpr SheetBlock VALUE_MARKER = {"option value marker", 0, 87, 19, 11};
constexpr SheetBlock ORNAMENT = {"ornament", 10, 56, 6, 6};
constexpr SheetBlock PHONE_KEYS = {"phone keys", 17, 56, 40, 23};
constexpr SheetBlock BANNER_DARK = {"banner for dark tables", 0, 109, 101, 19};
constexpr SheetBlock BANNER_LIGHT = {"banner for light tables", 103, 109, 101, 19};
constexpr SheetBlock CURSOR_FRAME = {"cursor frame", 232, 94, 24, 34};

// inAnyBlock sees just the blocks listed here, so a new block needs an entry besides its own
// constant and its place() call in makeSheet.
constexpr SheetBlock SHEET_BLOCKS[] = {
    SPLASH_SQUARE, SPLASH_BAND_TOP, SPLASH_BAND_LOW, SPLASH_LOGO, ABOUT_LOGO, CREDIT_SYMBOL,
    VALUE_MARKER,  ORNAMENT,        PHONE_KEYS,      BANNER_DARK, BANNER_LIGHT, CURSOR_FRAME,
};

// The far edges lie outside a block: the splash square covers x 0 to 55, so (56, 0) belongs to no
// block.
constexpr bool inAnyBlock(int x, int y) {
    for (const SheetBlock& b : SHEET_BLOCKS)
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return true;
    return false;
}

// Where the splash screen draws its pictures.
struct Place {
    int x, y;
};
// Order counts where the copies overlap: countSplashSeams checks each one against the tiling plus
// the copies before it.
constexpr Place SPLASH_EXTRA_SQUARES[] = {{17, 100}, {66, 75}, {85, 112}};
constexpr Place SPLASH_LOGO_AT = {22, 29};
constexpr Place SPLASH_BAND_TOP_AT = {0, 0};
constexpr Place SPLASH_BAND_LOW_AT = {0, 71};
constexpr Place SPLASH_SYMBOL_AT = {82, 177};

}  // namespace artwork
