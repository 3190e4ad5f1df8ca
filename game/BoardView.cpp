// SPDX-License-Identifier: GPL-3.0-or-later
// The view resources of the board: the nine themes, the fonts' table colours, and loading the images.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>

#include "cards/Random.h"
#include "game/BoardView.h"
#include "gfx/Bitmap.h"
#include "gfx/BitmapFont.h"
#include "gfx/SheetBlit.h"
#include "lib/reportError.h"
#include "platform/os/clock.h"
#include "platform/os/install.h"

namespace {

struct ThemeRow {
    const char* name;
    Pixel table, border, highlight, text, slot;
};

// The row number is the theme's number: row k goes to themes[k], which also shows the k-th back of
// the strip. Reordering rows without the image would pair names and colours with other backs.
constexpr ThemeRow kThemes[THEME_COUNT] = {
    {"Standard 1", 0x0010, 0x001F, 0xFFE0, 0xFFFF, 0xFFFF},
    {"Standard 2", 0x001F, 0x0010, 0xFFE0, 0xFFFF, 0xFFFF},
    {"Standard 3", 0xFFFF, 0x001F, 0xF800, 0x0000, 0x0000},
    {"Mardi Gras", 0x001F, 0x0000, 0xFFE0, 0xFFE0, 0xFC00},
    {"South West", 0x0010, 0xFC00, 0xF800, 0xFFE0, 0xFFE0},
    {"Astrology", 0x0010, 0x0000, 0xF800, 0xFFFF, 0xFFFF},
    {"Wine & Art", 0x0010, 0x001F, 0xFFE0, 0xFFFF, 0xFFFF},
    {"Zen", 0xDFFF, 0x0010, 0xF800, 0x0000, 0x0010},
    {"Island Night", 0x0010, 0x0000, 0xFFE0, 0xFFFF, 0xFFFF},
};

constexpr int32_t kBackWidth = 18;
constexpr int32_t kBackHeight = 28;
// The backs lie side by side in one image, 162 pixels wide for nine themes; theme 4 starts at x =
// 72.
constexpr int32_t kStripWidth = kBackWidth * THEME_COUNT;

void setTableColors(BitmapFont& font)
{
    font.inkColor = 0x0000;
    font.backColor = 0xC618;
    font.transparent = true;
}

}  // namespace

// Sets up what needs no file: where each theme's back lies in the strip, the fonts and the card
// faces. The themes have no pixels, names or colours from the table until loadImages has run. The
// fonts are borrowed, not owned.
BoardView::BoardView() : imageSheet(256, 128)
{
    for (int32_t k = 0; k < THEME_COUNT; ++k) {
        themes[static_cast<size_t>(k)] =
            std::make_unique<CardTheme>(kBackWidth * k, 0, kBackWidth, kBackHeight, kStripWidth, kBackHeight);
    }
    largeFontRef = &largeFont();
    boldFontRef = &boldFont();
    smallFontRef = &smallFont();
    setTableColors(*largeFontRef);
    setTableColors(*boldFontRef);
    setTableColors(*smallFontRef);
    // Room for the whole deck up front, so the cards do not move in memory while the vector fills.
    faces.reserve(rules::kDeckSize);
    // Codes start at 1 and are added in order, so code c sits at index c - 1, where face() looks
    // it up: code 1 at 0, code 52 at 51.
    for (int32_t code = 1; code <= rules::kDeckSize; ++code) {
        const rules::CardCode card = static_cast<rules::CardCode>(code);
        faces.emplace_back(rules::rankOf(card), rules::suitOf(card), boldFontRef);
    }
}

void BoardView::loadImages()
{
    // make_unique zeroes the array, so the backs have defined pixels even when the file cannot be
    // loaded.
    cardBackStrip = std::make_unique<Pixel[]>(static_cast<size_t>(kStripWidth * kBackHeight));
    if (!loadBitmap(L"VantrelWorks_CardBacks_Small.bmp", kStripWidth, kBackHeight, cardBackStrip.get(), kStripWidth,
                    kBackHeight)) {
        os::adviseReinstall();
        reportError("Files missing - Reinstall application");
    }
    // A sheet whose file is missing stays all key colour, so its blocks draw nothing rather than
    // whatever the allocation held.
    std::fill_n(imageSheet.pixels, static_cast<size_t>(imageSheet.width) * static_cast<size_t>(imageSheet.height),
                SHEET_KEY);
    if (!loadBitmap(L"Freecell_Images.bmp", 256, 128, imageSheet.pixels, 256, 128)) {
        os::adviseReinstall();
        reportError("Files missing - Reinstall application");
    }
    for (int32_t k = 0; k < THEME_COUNT; ++k) {
        CardTheme& theme = *themes[static_cast<size_t>(k)];
        const ThemeRow& row = kThemes[k];
        // The themes share the one strip through a plain pointer. Each call of loadImages replaces
        // the strip and frees the old one, so every theme must be pointed at the new one here.
        theme.backPixels = cardBackStrip.get();
        // In a standard wide format, %s takes a narrow string and widens it, so the names in
        // kThemes are plain char. The size is counted in elements, not bytes.
        std::swprintf(theme.themeName, sizeof theme.themeName / sizeof theme.themeName[0], L"%s", row.name);
        theme.tableColor = row.table;
        theme.borderColor = row.border;
        theme.highlightColor = row.highlight;
        theme.textColor = row.text;
        theme.slotColor = row.slot;
    }
    markTime = os::GetTickCount();
    // Seeded from the clock, so the random sequence differs with the moment the loading ends.
    crt::srand(os::GetTickCount());
}

// The member hides the free function of the same name, so the call inside needs the leading :: to
// reach it. The same holds for fillSheetMask.
void BoardView::drawSheetImage(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sheetX,
                               int32_t sheetY) const
{
    ::drawSheetImage(imageSheet, surface, x, y, width, height, sheetX, sheetY);
}

void BoardView::fillSheetMask(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sheetX,
                              int32_t sheetY, Pixel color) const
{
    ::fillSheetMask(imageSheet, surface, x, y, width, height, sheetX, sheetY, color);
}
