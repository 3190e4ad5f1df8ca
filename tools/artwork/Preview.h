// SPDX-License-Identifier: GPL-3.0-or-later
// Debug previews: the files enlarged, and the screens that use them mocked up the way the game draws.
#pragma once

#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "tools/artwork/Canvas.h"
#include "tools/artwork/FileFormats.h"
#include "tools/artwork/SheetLayout.h"
#include "tools/artwork/Suits.h"

namespace artwork {

// What the phone shows of a stored colour.
inline Color onScreen(Color c) { return from565(to565(c)); }
// The theme tables hold colours already packed as 5-6-5, so these need only unpacking, without the
// rounding step of onScreen.
inline Color screenColor(uint16_t p) { return from565(p); }

// The key is compared after rounding to 5-6-5, so a full colour that merely rounds to the key
// counts as see-through too, as it would on the phone.
inline bool sheetKeyAt(const Image& sheet, int x, int y) {
    Color c = sheet.at(x, y);
    return isClear(c) || to565(c) == SHEET_KEY_565;
}

// Copies block b of the sheet with its top left at (x, y). See-through pixels are skipped, so
// whatever was drawn before shows through them and the order of calls decides what lies on top.
// There is no clipping here.
inline void drawSheetImage(Image& screen, const Image& sheet, int x, int y, const SheetBlock& b) {
    for (int r = 0; r < b.height; ++r)
        for (int c = 0; c < b.width; ++c)
            if (!sheetKeyAt(sheet, b.x + c, b.y + r)) screen.set(x + c, y + r, onScreen(sheet.at(b.x + c, b.y + r)));
}

// Uses the block as a stencil: the sheet's own colours count only as see-through or not, and the
// ink is passed in. One drawing can so serve every theme.
inline void fillSheetMask(Image& screen, const Image& sheet, int x, int y, const SheetBlock& b, uint16_t color) {
    for (int r = 0; r < b.height; ++r)
        for (int c = 0; c < b.width; ++c)
            if (!sheetKeyAt(sheet, b.x + c, b.y + r)) screen.set(x + c, y + r, screenColor(color));
}

struct ThemeColors {
    const char* name;
    uint16_t table, border, highlight, text, slot;
};
// The index is also the position of the back in the strip, so the rows must keep the strip's
// order. A missing row would still compile, leaving a null name and zero colours.
constexpr ThemeColors THEMES[BACK_COUNT] = {
    {"Standard 1", 0x0010, 0x001F, 0xFFE0, 0xFFFF, 0xFFFF}, {"Standard 2", 0x001F, 0x0010, 0xFFE0, 0xFFFF, 0xFFFF},
    {"Standard 3", 0xFFFF, 0x001F, 0xF800, 0x0000, 0x0000}, {"Mardi Gras", 0x001F, 0x0000, 0xFFE0, 0xFFE0, 0xFC00},
    {"South West", 0x0010, 0xFC00, 0xF800, 0xFFE0, 0xFFE0}, {"Astrology", 0x0010, 0x0000, 0xF800, 0xFFFF, 0xFFFF},
    {"Wine & Art", 0x0010, 0x001F, 0xFFE0, 0xFFFF, 0xFFFF}, {"Zen", 0xDFFF, 0x0010, 0xF800, 0x0000, 0x0010},
    {"Island Night", 0x0010, 0x0000, 0xFFE0, 0xFFFF, 0xFFFF},
};

// The game's own text over a mock-up: the picture goes through a 5-6-5 surface and back.
inline void gameText(Image& img, BitmapFont& font, int x, int y, const char* text, uint16_t color,
                     TextAlign align = ALIGN_LEFT) {
    // The whole picture makes the trip, not just the text, so every pixel comes back rounded to
    // 5-6-5. That format has no room for transparency, so the picture should be opaque by now.
    Surface surface(img.width, img.height);
    for (int i = 0; i < img.width * img.height; ++i) surface.pixels[i] = to565(img.pixels[static_cast<size_t>(i)]);
    // The font is passed by reference and keeps these settings after the call. Both are set each
    // time, so no text depends on the one before.
    font.inkColor = color;
    font.transparent = true;
    drawText(font, surface, x, y, text, align);
    for (int i = 0; i < img.width * img.height; ++i) img.pixels[static_cast<size_t>(i)] = from565(surface.pixels[i]);
}

// A card covers 20 by 30 pixels from (x, y). The highlight reaches two pixels beyond it on each
// side and must be painted first, so that the card leaves only a rim of it showing.
inline void drawBackLikeTheGame(Image& screen, const Image& strip, int theme, int x, int y, bool highlighted) {
    const ThemeColors& t = THEMES[theme];
    if (highlighted) roundBox(screen, x - 2, y - 2, x + 21, y + 31, 4, screenColor(t.highlight), screenColor(t.highlight));
    copyBlock(screen, strip, BACK_WIDTH * theme, 0, BACK_WIDTH, BACK_HEIGHT, x + 1, y + 1);
    // The copied block still has the strip's full colours, so it is rounded in place.
    for (int r = 0; r < BACK_HEIGHT; ++r)
        for (int c = 0; c < BACK_WIDTH; ++c) screen.set(x + 1 + c, y + 1 + r, onScreen(screen.at(x + 1 + c, y + 1 + r)));
    // The border goes on after the back, with no fill of its own, so that its rounded corners lie
    // over the picture.
    roundBox(screen, x, y, x + 19, y + 29, 4, screenColor(t.border), CLEAR);
}

inline void drawFaceLikeTheGame(Image& screen, int theme, int x, int y, int rank, Suit suit, bool highlighted) {
    const ThemeColors& t = THEMES[theme];
    if (highlighted) roundBox(screen, x - 2, y - 2, x + 21, y + 31, 4, screenColor(t.highlight), screenColor(t.highlight));
    roundBox(screen, x, y, x + 19, y + 29, 3, screenColor(t.border), highlighted ? BLACK : screenColor(0xE71C));
    // Selecting a card inverts it: the ground turns black and black suits turn white, while red
    // suits keep their ink.
    uint16_t ink = isRed(suit) ? 0xF800 : (highlighted ? 0xFFFF : 0x0000);
    // Only ace, jack, queen and king have their own letter; a rank of 9, for instance, prints as
    // 7.
    gameText(screen, boldFont(), x + 2, y + 2, rank == 1 ? "A" : rank == 11 ? "J" : rank == 12 ? "Q" : rank == 13 ? "K" : "7", ink);
    // The suit in the game's own sign of the bold font, as the card face shows it.
    static constexpr char kSigns[] = {CH_SPADE, CH_HEART, CH_CLUB, CH_DIAMOND};
    // Indexed by the suit's value, so the signs must stand in the order of the Suit enumeration.
    // The second char ends the string for drawText.
    const char sign[2] = {kSigns[suit], '\0'};
    gameText(screen, boldFont(), x + 18, y + 2, sign, ink, ALIGN_RIGHT);
}

// The board of one theme with a few cards, backs, the cursor frame and a selection.
inline Image mockTable(const Image& sheet, const Image& strip, int theme) {
    const ThemeColors& t = THEMES[theme];
    Image s(176, 220, screenColor(t.table));
    // The two blues take the dark banner and any other table the light one: 0xDFFF gives
    // BANNER_LIGHT. A new dark table colour has to be added here.
    bool dark = t.table == 0x0010 || t.table == 0x001F;
    drawSheetImage(s, sheet, 38, 1, dark ? BANNER_DARK : BANNER_LIGHT);
    drawSheetImage(s, sheet, 85, 37, ORNAMENT);
    for (int i = 0; i < 4; ++i) {
        // Cards 20 wide with a gap of one give the step of 21: free cells start at 2, 23, 44 and
        // 65, home cells at 91, 112, 133 and 154.
        int fx = 2 + 21 * i, hx = 91 + 21 * i;
        if (i == 1) drawFaceLikeTheGame(s, theme, fx, 23, 12, HEART, false);
        else roundBox(s, fx, 23, fx + 19, 52, 3, screenColor(t.slot), CLEAR);
        if (i == 0) drawFaceLikeTheGame(s, theme, hx, 23, 1, SPADE, false);
        else roundBox(s, hx, 23, hx + 19, 52, 3, screenColor(t.slot), CLEAR);
    }
    // The frame starts two pixels left of and above its cell: cell 1 is at (23, 23), the frame at
    // (21, 21).
    fillSheetMask(s, sheet, 21 * 1, 21, CURSOR_FRAME, t.highlight);  // on the free cell with the queen
    fillSheetMask(s, sheet, 21 * 2, 21, CURSOR_FRAME, t.highlight);  // on an empty free cell
    for (int col = 0; col < 8; ++col) {
        int x = 5 + 21 * col;
        // The last column stays empty to show its slot under the cursor.
        if (col == 7) {
            roundBox(s, x, 56, x + 19, 85, 3, screenColor(t.slot), CLEAR);
            fillSheetMask(s, sheet, x - 2, 54, CURSOR_FRAME, t.highlight);
            continue;
        }
        // Columns 0 to 6 get 3, 4, 5, 3, 4, 5 and 3 cards. The lowest face rank is 13 - 4 - 2 = 7,
        // in column 2.
        int n = 3 + col % 3;
        for (int j = 0; j < n; ++j) {
            int y = 56 + 13 * j;
            if (col >= 4) drawBackLikeTheGame(s, strip, theme, x, y, col == 5 && j == n - 1);
            else drawFaceLikeTheGame(s, theme, x, y, 13 - j - col, static_cast<Suit>((j + col) % 4), col == 2 && j == n - 1);
        }
    }
    drawBackLikeTheGame(s, strip, theme, 5, 185, false);
    gameText(s, smallFont(), 173, 210, t.name, t.text, ALIGN_RIGHT);
    return s;
}

inline Image mockSplash(const Image& sheet) {
    Image s(176, 220, rgb(0xFF00FF));  // the splash does not clear the screen: magenta shows holes
    // Squares start at 0, 56, 112 and 168 both ways, so the last column begins 8 pixels before the
    // right edge.
    for (int y = 0; y < 220; y += 56)
        for (int x = 0; x < 176; x += 56) drawSheetImage(s, sheet, x, y, SPLASH_SQUARE);
    for (const Place& p : SPLASH_EXTRA_SQUARES) drawSheetImage(s, sheet, p.x, p.y, SPLASH_SQUARE);
    drawSheetImage(s, sheet, SPLASH_LOGO_AT.x, SPLASH_LOGO_AT.y, SPLASH_LOGO);
    drawSheetImage(s, sheet, SPLASH_BAND_TOP_AT.x, SPLASH_BAND_TOP_AT.y, SPLASH_BAND_TOP);
    drawSheetImage(s, sheet, SPLASH_BAND_LOW_AT.x, SPLASH_BAND_LOW_AT.y, SPLASH_BAND_LOW);
    drawSheetImage(s, sheet, SPLASH_SYMBOL_AT.x, SPLASH_SYMBOL_AT.y, CREDIT_SYMBOL);
    gameText(s, boldFont(), 7, 165, "Freecell for Smartphone", 0xFFFF);
    gameText(s, boldFont(), 7, 177, "Copyright", 0xFFFF);
    gameText(s, boldFont(), 99, 177, "2003", 0xFFFF);
    gameText(s, boldFont(), 7, 189, "Vantrel Works", 0xFFFF);
    gameText(s, boldFont(), 7, 201, "All rights reserved.", 0xFFFF);
    return s;
}

inline Image mockAbout(const Image& sheet) {
    Image s(176, 220, WHITE);
    fillRect(s, 0, 0, 175, 19, screenColor(0xA514));
    gameText(s, boldFont(), 88, 4, "About", 0x0000, ALIGN_CENTER);
    drawSheetImage(s, sheet, 24, 26, ABOUT_LOGO);
    // The splash draws this symbol in its sheet colours; here it is only a stencil, inked black to
    // match the text.
    fillSheetMask(s, sheet, 101, 60, CREDIT_SYMBOL, 0x0000);
    gameText(s, boldFont(), 98, 60, "Copyright", 0x0000, ALIGN_RIGHT);
    gameText(s, boldFont(), 113, 60, "2003", 0x0000);
    gameText(s, boldFont(), 88, 73, "Vantrel Works", 0x0000, ALIGN_CENTER);
    gameText(s, boldFont(), 88, 86, "All rights reserved.", 0x0000, ALIGN_CENTER);
    gameText(s, largeFont(), 88, 106, "Version 1.1", 0x0000, ALIGN_CENTER);
    // Two option value rows, selected and not, with the marker.
    fillRect(s, 0, 140, 175, 155, screenColor(0x001F));
    gameText(s, smallFont(), 11, 142, "Sounds On", 0xFFFF);
    fillSheetMask(s, sheet, 155, 142, VALUE_MARKER, 0xFFFF);
    gameText(s, smallFont(), 11, 158, "Manual play", 0x0000);
    fillSheetMask(s, sheet, 155, 158, VALUE_MARKER, 0x0000);
    return s;
}

inline Image mockPhone(const Image& sheet) {
    Image s(176, 220, WHITE);
    // Drawn before the body, which starts at row 48 and covers the lower end of this stub.
    roundBox(s, 69, 40, 72, 50, 1, BLACK, BLACK);
    roundBox(s, 65, 48, 110, 165, 6, BLACK, screenColor(0xC618));
    fillRect(s, 68, 53, 107, 102, screenColor(0x630C));
    frameRect(s, 68, 53, 107, 102, BLACK);
    drawSheetImage(s, sheet, 68, 105, PHONE_KEYS);
    line(s, 40, 108, 66, 108, screenColor(0x001F));
    line(s, 108, 108, 129, 108, screenColor(0x001F));
    line(s, 44, 123, 66, 123, BLACK);
    line(s, 108, 123, 134, 123, BLACK);
    // The line for Action bends: level to x = 73, then up to (88, 117) among the keys.
    line(s, 50, 138, 73, 138, BLACK);
    line(s, 73, 138, 88, 117, BLACK);
    gameText(s, largeFont(), 88, 25, "SmartPhone Buttons:", 0x0000, ALIGN_CENTER);
    gameText(s, boldFont(), 7, 103, "Soft1", 0x001F);
    gameText(s, boldFont(), 165, 103, "Soft2", 0x001F, ALIGN_RIGHT);
    gameText(s, boldFont(), 7, 118, "Home", 0x0000);
    gameText(s, boldFont(), 165, 118, "Back", 0x0000, ALIGN_RIGHT);
    gameText(s, boldFont(), 7, 133, "Action", 0x0000);
    gameText(s, boldFont(), 107, 148, "#", 0x0000, ALIGN_RIGHT);
    gameText(s, boldFont(), 165, 148, "Exit", 0x0000, ALIGN_RIGHT);
    line(s, 108, 153, 134, 153, BLACK);
    return s;
}

// Enlarges by an integer factor; clear pixels become a grey checkerboard.
inline Image enlarge(const Image& img, int factor, bool showScreenColors) {
    Image out(img.width * factor, img.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Integer division repeats each source pixel: with factor 3, output columns 0 to 2 all
            // read column 0. The factor must be at least 1.
            Color c = img.at(x / factor, y / factor);
            // The key colour turns into checkerboard only when screen colours are asked for;
            // otherwise it stays visible as stored. The checks are 6 output pixels wide whatever
            // the factor.
            if (isClear(c) || (showScreenColors && to565(c) == SHEET_KEY_565))
                c = ((x / 6 + y / 6) & 1) ? rgb(0x606060) : rgb(0x505050);
            else if (showScreenColors)
                c = onScreen(c);
            out.set(x, y, rgb(c & 0xFFFFFF));
        }
    return out;
}

// Several pictures side by side on a grey ground.
inline Image row(std::initializer_list<const Image*> pictures, int gap) {
    // Starting from one gap leaves a margin on both sides: widths 10 and 20 with gap 4 give 4 + 14
    // + 24 = 42. Shorter pictures line up at the top.
    int w = gap, h = 0;
    for (const Image* p : pictures) {
        w += p->width + gap;
        h = std::max(h, p->height);
    }
    Image out(w, h + 2 * gap, rgb(0x303030));
    int x = gap;
    for (const Image* p : pictures) {
        copyBlock(out, *p, 0, 0, p->width, p->height, x, gap);
        x += p->width + gap;
    }
    return out;
}

// The result of writeFile is handed back, so a failed write is the caller's to notice.
inline bool writePreview(const std::string& path, const Image& img) { return writeFile(path, encodePng(img, false)); }

}  // namespace artwork
