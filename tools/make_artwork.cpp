// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's pictures (image sheet, card backs, window icon, the drawn phones around the display)
// and writes them into a folder.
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
            if (!isClear(c) && to565(c) == SHEET_KEY_565) {
                std::fprintf(stderr, "make_artwork: opaque pixel (%d,%d) reads as the sheet key\n", x, y);
                return false;
            }
        }
    return true;
}

bool writePreviews(const std::string& dir, const Image& sheet, const Image& strip) {
    bool ok = writePreview(dir + "/sheet.png", enlarge(sheet, 3, true));
    ok = writePreview(dir + "/backs.png", enlarge(strip, 3, true)) && ok;
    ok = writePreview(dir + "/splash.png", enlarge(mockSplash(sheet), 3, false)) && ok;
    ok = writePreview(dir + "/about.png", enlarge(mockAbout(sheet), 3, false)) && ok;
    ok = writePreview(dir + "/phone.png", enlarge(mockPhone(sheet), 3, false)) && ok;
    for (int k = 0; k < BACK_COUNT; ++k)
        ok = writePreview(dir + "/table" + std::to_string(k) + ".png", enlarge(mockTable(sheet, strip, k), 3, false)) && ok;
    Image icon64 = makeIcon(64), icon48 = makeIcon(48);
    Image onDark(64 + 48 + 12, 68, rgb(0x203040)), onLight(64 + 48 + 12, 68, rgb(0xE8E8E8));
    for (Image* ground : {&onDark, &onLight}) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) ground->set(2 + x, 2 + y, mix(ground->at(2 + x, 2 + y), icon64.at(x, y) | 0xFF000000u, alphaOf(icon64.at(x, y))));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) ground->set(70 + x, 2 + y, mix(ground->at(70 + x, 2 + y), icon48.at(x, y) | 0xFF000000u, alphaOf(icon48.at(x, y))));
    }
    Image both = row({&onDark, &onLight}, 4);
    ok = writePreview(dir + "/icon.png", enlarge(both, 3, false)) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc == 4 && std::strcmp(argv[2], "--preview") != 0) || argc == 3 || argc > 4) {
        std::fprintf(stderr, "usage: make_artwork <output folder> [--preview <folder>]\n");
        return 2;
    }
    const std::string out = argv[1];
    Image sheet = makeSheet();
    Image strip = makeCardBackStrip();
    if (!opaqueColorsAvoidTheKey(sheet) || countSplashSeams(sheet) > 0) return 1;
    bool ok = writeFile(out + "/Freecell_Images.bmp", encodeBmp(sheet));
    ok = writeFile(out + "/VantrelWorks_CardBacks_Small.bmp", encodeBmp(strip)) && ok;
    ok = writeFile(out + "/freecell-icon.png", encodePng(makeIcon(64), true)) && ok;
    ok = writeFile(out + "/freecell-icon-48.png", encodePng(makeIcon(48), true)) && ok;
    for (const window::SkinShape* shape : window::SKIN_SHAPES) {
        ok = writeFile(out + "/" + shape->bodyFile, encodePngCompressed(makePhoneSkin(*shape, false), false)) && ok;
        ok = writeFile(out + "/" + shape->litFile, encodePngCompressed(makePhoneSkin(*shape, true), false)) && ok;
        ok = writeFile(out + "/" + shape->legendsFile, encodePngCompressed(makeSkinLegends(*shape, false), true)) && ok;
        ok = writeFile(out + "/" + shape->touchLegendsFile, encodePngCompressed(makeSkinLegends(*shape, true), true)) && ok;
    }
    if (argc == 4) ok = writePreviews(argv[3], sheet, strip) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_artwork: could not write the files into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
