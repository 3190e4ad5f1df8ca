// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's pictures (image sheet, card backs, window icon, the drawn phones around the display)
// and writes them into the data folder; with --icons, also the desktop theme's icons into a folder of
// their own (platform/desktop/icons).
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artwork/CardBacks.h"
#include "tools/artwork/FileFormats.h"
#include "tools/artwork/Icon.h"
#include "tools/artwork/PhoneSkin.h"
#include "tools/artwork/Preview.h"
#include "tools/artwork/SheetArt.h"
#include "tools/artwork/SheetLayout.h"
#include "tools/artwork/SplashCheck.h"

using namespace artwork;

namespace {

// An opaque pixel that the game would read as the key would vanish from the screen.
bool opaqueColorsAvoidTheKey(const Image& sheet) {
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            Color c = sheet.at(x, y);
            // The comparison is made after conversion because 565 keeps only five or six bits of
            // each channel, so several different 24-bit colours fall on the same key value.
            if (!isClear(c) && to565(c) == SHEET_KEY_565) {
                std::fprintf(stderr, "make_artwork: opaque pixel (%d,%d) reads as the sheet key\n", x, y);
                // The first hit ends the scan, and main then stops before writing anything.
                return false;
            }
        }
    return true;
}

bool writePreviews(const std::string& dir, const Image& sheet, const Image& strip) {
    bool ok = writePreview(dir + "/sheet.png", enlarge(sheet, 3, true));
    // The call stands left of "&& ok" so that it runs even after an earlier failure, while ok
    // stays false once any write has failed. The same order is kept in the rest of this program.
    ok = writePreview(dir + "/backs.png", enlarge(strip, 3, true)) && ok;
    ok = writePreview(dir + "/splash.png", enlarge(mockSplash(sheet), 3, false)) && ok;
    ok = writePreview(dir + "/about.png", enlarge(mockAbout(sheet), 3, false)) && ok;
    ok = writePreview(dir + "/phone.png", enlarge(mockPhone(sheet), 3, false)) && ok;
    for (int k = 0; k < BACK_COUNT; ++k)
        ok = writePreview(dir + "/table" + std::to_string(k) + ".png", enlarge(mockTable(sheet, strip, k), 3, false)) && ok;
    // The icon at every size, on a dark ground above a light one.
    int width = 4;
    for (int size : ICON_SIZES) width += size + 4;
    // Each half is 260 rows high: dark from 0 to 259, light from 260 to 519. The icons start at
    // rows 2 and 262, which leaves 2 rows above and below one of 256 pixels; a larger size would
    // need taller halves.
    Image grounds(width, 2 * (256 + 4), rgb(0x203040));
    for (int y = 256 + 4; y < grounds.height; ++y)
        for (int x = 0; x < width; ++x) grounds.set(x, y, rgb(0xE8E8E8));
    for (int top : {2, 256 + 6}) {
        int left = 4;
        for (int size : ICON_SIZES) {
            Image icon = makeIcon(size);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    Color c = icon.at(x, y);
                    // The icon's alpha is used as the mixing weight, so the colour itself is made
                    // opaque first and the ground stays opaque under half-clear edges.
                    grounds.set(left + x, top + y, mix(grounds.at(left + x, top + y), c | 0xFF000000u, alphaOf(c)));
                }
            left += size + 4;
        }
    }
    ok = writePreview(dir + "/icon.png", grounds) && ok;
    return ok;
}

// The theme's icons: icon-SIZE.png at every size but the window's own 64, which the data folder
// holds, and icon-symbolic.svg.
bool writeThemeIcons(const std::string& dir) {
    const std::string symbolic = makeSymbolicIcon();
    // Copying by iterators takes the text alone, without a closing zero byte.
    bool ok = writeFile(dir + "/icon-symbolic.svg", Bytes(symbolic.begin(), symbolic.end()));
    for (int size : ICON_SIZES) {
        if (size != 64) ok = writeFile(dir + "/icon-" + std::to_string(size) + ".png", encodePngCompressed(makeIcon(size), true)) && ok;
    }
    return ok;
}

}  // namespace

// Draws and checks the sheet, then writes the files. The exit code is 2 for wrong arguments, 1 for
// a failed check or write, and 0 when everything was written.
int main(int argc, char** argv) {
    std::string out, icons, previews;
    bool usage = argc < 2;
    // Options come in pairs after the data folder; when one is repeated, the last value wins.
    for (int i = 2; i < argc && !usage; i += 2) {
        // This test must come before argv[i + 1] is read: with "data --icons", argc is 3 and i is
        // 2, so the folder is absent and the usage text is shown.
        if (i + 1 >= argc) usage = true;
        else if (std::strcmp(argv[i], "--icons") == 0) icons = argv[i + 1];
        else if (std::strcmp(argv[i], "--preview") == 0) previews = argv[i + 1];
        else usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: make_artwork <data folder> [--icons <folder>] [--preview <folder>]\n");
        return 2;
    }
    out = argv[1];
    Image sheet = makeSheet();
    Image strip = makeCardBackStrip();
    // Both checks come before the first write, so a rejected sheet leaves the existing files as
    // they were. Seams are counted only if the key test passes.
    if (!opaqueColorsAvoidTheKey(sheet) || countSplashSeams(sheet) > 0) return 1;
    bool ok = writeFile(out + "/Freecell_Images.bmp", encodeBmp(sheet));
    ok = writeFile(out + "/VantrelWorks_CardBacks_Small.bmp", encodeBmp(strip)) && ok;
    ok = writeFile(out + "/freecell-icon.png", encodePng(makeIcon(64), true)) && ok;
    // Each phone shape gives four files: the body plain and lit, and the legends in their ordinary
    // and touch forms.
    for (const window::SkinShape* shape : window::SKIN_SHAPES) {
        ok = writeFile(out + "/" + shape->bodyFile, encodePngCompressed(makePhoneSkin(*shape, false), false)) && ok;
        ok = writeFile(out + "/" + shape->litFile, encodePngCompressed(makePhoneSkin(*shape, true), false)) && ok;
        ok = writeFile(out + "/" + shape->legendsFile, encodePngCompressed(makeSkinLegends(*shape, false), true)) && ok;
        ok = writeFile(out + "/" + shape->touchLegendsFile, encodePngCompressed(makeSkinLegends(*shape, true), true)) && ok;
    }
    if (!icons.empty()) ok = writeThemeIcons(icons) && ok;
    if (!previews.empty()) ok = writePreviews(previews, sheet, strip) && ok;
    // A failed write doesn't stop the later ones, so after this message some of the files may
    // already be new.
    if (!ok) {
        std::fprintf(stderr, "make_artwork: could not write the files\n");
        return 1;
    }
    return 0;
}
