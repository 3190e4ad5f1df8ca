// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phones around the display, upright and sideways: a graphite body with the display's
// bezel, and the keys at the boxes of the window's skin layout, each with the phone's own print; the
// same with every key lit; and the legends naming the desktop keys, or for a touch screen the phone's
// own keys, on a clear ground. Pixel art of scale 1, enlarged whole.
#pragma once

#include <string>

#include "platform/window/SkinLayout.h"
#include "tools/artwork/Canvas.h"
#include "tools/artwork/SkinLettering.h"

namespace artwork {

constexpr Color SKIN_GROUND = rgb(0x000000);  // round the body's corners, as the window's borders
constexpr Color BODY_TOP = rgb(0x3A3F47);
constexpr Color BODY_BOTTOM = rgb(0x23272D);
constexpr Color BODY_RIM = rgb(0x5C636E);
constexpr Color BODY_EDGE = rgb(0x101215);
constexpr Color BEZEL = rgb(0x08090A);
constexpr Color BEZEL_RIM = rgb(0x6A717C);
constexpr Color SLOT = rgb(0x121417);
constexpr Color PAD_RING = rgb(0x15181C);

struct KeyColors {
    Color face, highlight, shadow, outline, ink;
};
constexpr KeyColors KEY_PLAIN = {rgb(0xD3D7DD), rgb(0xF2F4F6), rgb(0x8B929C), rgb(0x121417), rgb(0x23272D)};
constexpr KeyColors KEY_LIT = {rgb(0xFFCE45), rgb(0xFFF1B8), rgb(0xC0901A), rgb(0x121417), rgb(0x2A1C00)};
constexpr Color INK_TALK = rgb(0x1E9E3A);
constexpr Color INK_END = rgb(0xD42A1E);
constexpr Color LEGEND_ON_KEY = rgb(0x1C4FC0);
constexpr Color LEGEND_ON_BODY = rgb(0x8CC8FF);
constexpr int BODY_RADIUS = 18;

// Inside a rounded rectangle of corner radius r (pixel centres within r + a half of the arcs' centres).
inline bool inRounded(int x, int y, int left, int top, int right, int bottom, int r) {
    if (x < left || x > right || y < top || y > bottom) return false;
    int cx = x < left + r ? left + r : x > right - r ? right - r : x;
    int cy = y < top + r ? top + r : y > bottom - r ? bottom - r : y;
    int dx = 2 * (x - cx), dy = 2 * (y - cy);
    return dx * dx + dy * dy <= (2 * r + 1) * (2 * r + 1) - 2 * r;
}

inline void drawBody(Image& img) {
    const int w = img.width, h = img.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inRounded(x, y, 0, 0, w - 1, h - 1, BODY_RADIUS)) {
                img.set(x, y, SKIN_GROUND);
                continue;
            }
            bool edge = !inRounded(x, y, 1, 1, w - 2, h - 2, BODY_RADIUS - 1);
            bool rim = !edge && !inRounded(x, y, 2, 2, w - 3, h - 3, BODY_RADIUS - 2);
            // Light from above: the body darkens in even bands towards the bottom.
            Color body = mix(BODY_TOP, BODY_BOTTOM, static_cast<uint32_t>(y * 8 / h) * 32);
            img.set(x, y, edge ? BODY_EDGE : rim ? BODY_RIM : body);
        }
}

inline void drawBezel(Image& img, const window::SkinShape& shape) {
    const window::Rect d = shape.display;
    roundBox(img, d.x - 4, d.y - 4, d.right() + 3, d.bottom() + 3, 3, BEZEL_RIM, BEZEL);
    fillRect(img, d.x, d.y, d.right() - 1, d.bottom() - 1, BLACK);  // the display covers it
    if (shape.height > shape.width) {
        // The earpiece over the display.
        const int mid = img.width / 2;
        roundBox(img, mid - 14, 9, mid + 13, 12, 1, SLOT, SLOT);
        return;
    }
    // Held sideways, the speaker's holes under the joystick.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) fillRect(img, 17 + 7 * col, 164 + 7 * row, 18 + 7 * col, 165 + 7 * row, SLOT);
}

// The joystick's well, a dark hollow behind its five keys.
inline void drawPadWell(Image& img, const window::SkinShape& shape) {
    int left = 999, top = 999, right = 0, bottom = 0;
    for (int i = 0; i < shape.keyCount; ++i) {
        const window::SkinKey& k = shape.keys[i];
        std::string n = k.name;
        if (n != "up" && n != "down" && n != "left" && n != "right" && n != "action") continue;
        left = std::min(left, k.box.x);
        top = std::min(top, k.box.y);
        right = std::max(right, k.box.right() - 1);
        bottom = std::max(bottom, k.box.bottom() - 1);
    }
    const int m = shape.padWellMargin;
    roundBox(img, left - m, top - m, right + m, bottom + m, m + 2, BODY_RIM, PAD_RING);
}

inline void drawKeyCap(Image& img, const window::Rect& b, const KeyColors& c) {
    const int x1 = b.x, y1 = b.y, x2 = b.right() - 1, y2 = b.bottom() - 1;
    roundBox(img, x1, y1, x2, y2, 3, c.outline, c.face);
    // A raised cap: a light line along the top, a shadow along the bottom.
    hline(img, x1 + 3, x2 - 3, y1 + 1, c.highlight);
    hline(img, x1 + 3, x2 - 3, y2 - 1, c.shadow);
}

// The phone's own print on each key, and where its legend goes.
struct KeyPrint {
    int symbolX, symbolY;  // top left of the symbol
    int legendX, legendY;  // top left of the legend
};

inline void stampMask(Image& img, const Mask& m, int x, int y, Color c) { paintMask(img, m, x, y, c); }

inline const Mask& symbolOf(const std::string& name) {
    static const Mask up = maskFromRows({"..#..", ".###.", "#####"});
    static const Mask down = maskFromRows({"#####", ".###.", "..#.."});
    static const Mask left = maskFromRows({"..#", ".##", "###", ".##", "..#"});
    static const Mask right = maskFromRows({"#..", "##.", "###", "##.", "#.."});
    static const Mask action = maskFromRows({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."});
    static const Mask bar = maskFromRows({"##########", "##########"});
    static const Mask home = maskFromRows({"...#...", "..###..", ".#####.", "#######", ".##.##.", ".##.##.", ".#####."});
    static const Mask back = maskFromRows({"..#....", ".##....", "######.", ".##...#", "..#...#", "......#", "..####."});
    // Talk's handset lifted, End's laid down.
    static const Mask lifted = maskFromRows({"##......", "###.....", ".##.....", ".##.....", "..##..##", "...#####", "....###."});
    static const Mask laid = maskFromRows({".######.", "########", "##....##", "#......#"});
    static const Mask power = maskFromRows({"...#...", ".#.#.#.", "#..#..#", "#..#..#", "#.....#", ".#...#.", "..###.."});
    static const Mask none;
    if (name == "up") return up;
    if (name == "down") return down;
    if (name == "left") return left;
    if (name == "right") return right;
    if (name == "action") return action;
    if (name == "soft1" || name == "soft2") return bar;
    if (name == "home") return home;
    if (name == "back") return back;
    if (name == "talk") return lifted;
    if (name == "end") return laid;
    if (name == "power") return power;
    if (const Mask* figure = glyphOf(keyFigures(), name == "star" ? '*' : name == "hash" ? '#' : name[0]))
        return *figure;
    return none;
}

// Tall keys stack the symbol over the legend; wide ones put the symbol left and the legend right. The
// symbol stands where the desktop legend leaves it room, so that either legend fits the same body.
inline KeyPrint keyPrint(const window::SkinKey& k, const std::string& legend) {
    const window::Rect b = k.box;
    const Mask& s = symbolOf(k.name);
    const int lw = lettersWidth(legendFace(), legend);
    KeyPrint p{};
    if (k.legend[0] == '\0') {
        p.symbolX = b.x + (b.width - s.width) / 2;
        p.symbolY = b.y + (b.height - s.height) / 2;
        return p;
    }
    if (std::string(k.name) == "power") {
        // The key is too small for both: its legend stands on the body beside it.
        p.symbolX = b.x + (b.width - s.width) / 2;
        p.symbolY = b.y + (b.height - s.height) / 2;
        p.legendX = b.x - 3 - lw;
        p.legendY = b.y + (b.height - 5) / 2;
        return p;
    }
    if (b.height >= 20) {
        p.symbolX = b.x + (b.width - s.width) / 2;
        p.symbolY = b.y + 4;
        p.legendX = b.x + (b.width - lw + 1) / 2;
        p.legendY = b.bottom() - 5 - 4;
        return p;
    }
    p.symbolX = b.x + 5;
    p.symbolY = b.y + (b.height - s.height) / 2;
    p.legendX = b.right() - 4 - lw;
    p.legendY = b.y + (b.height - 5) / 2;
    return p;
}

inline Color inkOf(const std::string& name, const KeyColors& c) {
    if (name == "talk") return INK_TALK;
    if (name == "end") return INK_END;
    return c.ink;
}

// The phone with all its keys plain, or all lit.
inline Image makePhoneSkin(const window::SkinShape& shape, bool lit) {
    Image img(shape.width, shape.height, SKIN_GROUND);
    drawBody(img);
    drawBezel(img, shape);
    drawPadWell(img, shape);
    const KeyColors& colors = lit ? KEY_LIT : KEY_PLAIN;
    for (int i = 0; i < shape.keyCount; ++i) {
        const window::SkinKey& k = shape.keys[i];
        drawKeyCap(img, k.box, colors);
        KeyPrint p = keyPrint(k, k.legend);
        stampMask(img, symbolOf(k.name), p.symbolX, p.symbolY, inkOf(k.name, colors));
    }
    return img;
}

// The desktop keys' legends, or on a touch screen the phone's own names of its keys.
inline Image makeSkinLegends(const window::SkinShape& shape, bool touch) {
    Image img(shape.width, shape.height, CLEAR);
    for (int i = 0; i < shape.keyCount; ++i) {
        const window::SkinKey& k = shape.keys[i];
        const std::string legend = touch ? k.touchLegend : k.legend;
        if (legend.empty()) continue;
        KeyPrint p = keyPrint(k, legend);
        const bool onKey = k.box.contains(p.legendX, p.legendY);
        drawLetters(img, legendFace(), p.legendX, p.legendY, legend, onKey ? LEGEND_ON_KEY : LEGEND_ON_BODY);
    }
    return img;
}

}  // namespace artwork
