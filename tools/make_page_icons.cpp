// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the page's icons for its web manifest (the window icon's fan of three cards at 192 and 512
// pixels, and a maskable one on the table's navy, the fan inside the middle circle that every mask
// keeps) and writes them into a folder.
#include <cstdio>
#include <string>

#include "tools/artwork/FileFormats.h"
#include "tools/artwork/Icon.h"

using namespace artwork;

namespace {

// The navy of the default table (the phone's 0x0010), which the manifest names as the theme colour.
constexpr Color kTableNavy = rgb(0x000084);
// A maskable icon's mask may cut away all but the circle of 80 % of its width round the middle: the
// fan (drawn on a square of 64) fills 66 % of the width, so even its corners stay inside.
constexpr int kFanPercent = 66;

Image makeMaskableIcon(int size)
{
    const int fan = size * kFanPercent / 100;
    const int offset = (size - fan) / 2;
    const Image cards = makeIcon(fan);
    Image icon(size, size, kTableNavy);
    for (int y = 0; y < fan; ++y)
        for (int x = 0; x < fan; ++x) {
            const Color c = cards.at(x, y);
            icon.set(offset + x, offset + y, mix(kTableNavy, c | 0xFF000000u, alphaOf(c)));
        }
    return icon;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_page_icons <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = writeFile(out + "/icon-192.png", encodePngCompressed(makeIcon(192), true));
    ok = writeFile(out + "/icon-512.png", encodePngCompressed(makeIcon(512), true)) && ok;
    ok = writeFile(out + "/icon-maskable-512.png", encodePngCompressed(makeMaskableIcon(512), false)) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_page_icons: could not write the icons into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
