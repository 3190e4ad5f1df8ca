// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: the phone's boxes of scale 1 enlarged, or the bare display.
#include "platform/window/WindowLayout.h"

#include <algorithm>
#include <sstream>

#include "platform/window/SkinLayout.h"

namespace window {

namespace {

int floorDivide(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

void writeRect(std::ostream& out, const Rect& r)
{
    out << "{\"x\": " << r.x << ", \"y\": " << r.y << ", \"width\": " << r.width << ", \"height\": " << r.height << "}";
}

}  // namespace

namespace {

// Beside the phone's right edge, or the bare display's, with a gap of its own; or under its bottom
// edge, in the middle, with the same gap.
void addPanel(WindowLayout& layout, PanelPlace place)
{
    const int s = layout.scale;
    const int gap = layout.skin == Skin::Phone ? PANEL_GAP_BESIDE_PHONE : PANEL_GAP_BESIDE_DISPLAY;
    if (place == PanelPlace::Below) {
        const int width = std::max(layout.width, (os::PANEL_WIDTH + 2 * gap) * s);
        layout.panel = Rect{(width - os::PANEL_WIDTH * s) / 2, layout.height + gap * s, os::PANEL_WIDTH * s,
                            os::PANEL_HEIGHT * s};
        layout.width = width;
        layout.height = layout.panel.bottom() + gap * s;
        return;
    }
    layout.panel = Rect{layout.width + gap * s, layout.display.y, os::PANEL_WIDTH * s, os::PANEL_HEIGHT * s};
    layout.width = layout.panel.right() + gap * s;
    layout.height = std::max(layout.height, layout.panel.bottom());
}

}  // namespace

WindowLayout windowLayout(int scale, Skin skin, PanelPlace panel)
{
    WindowLayout layout;
    layout.scale = std::clamp(scale, 1, MAXIMUM_SCALE);
    layout.skin = skin;
    const int s = layout.scale;
    if (skin == Skin::None) {
        layout.width = DISPLAY_WIDTH * s;
        layout.height = DISPLAY_HEIGHT * s;
        layout.display = Rect{0, 0, DISPLAY_WIDTH * s, DISPLAY_HEIGHT * s};
    } else {
        layout.width = SKIN_WIDTH * s;
        layout.height = SKIN_HEIGHT * s;
        layout.display = SKIN_DISPLAY.scaled(s);
        for (int i = 0; i < os::phoneKeyCount(); ++i) {
            const os::PhoneKey& key = os::phoneKeys()[i];
            for (const SkinKey& drawn : SKIN_KEYS) {
                if (std::string(drawn.name) == key.name) layout.keys.push_back(KeyArea{&key, i, drawn.box.scaled(s)});
            }
        }
    }
    if (panel != PanelPlace::None) addPanel(layout, panel);
    return layout;
}

Hit hitAt(const WindowLayout& layout, int x, int y)
{
    Hit hit;
    if (layout.display.contains(x, y)) {
        hit.kind = Hit::Display;
        displayPointAt(layout, x, y, &hit.x, &hit.y);
        return hit;
    }
    for (const KeyArea& area : layout.keys) {
        if (area.box.contains(x, y)) {
            hit.kind = Hit::Key;
            hit.key = &area;
            return hit;
        }
    }
    if (layout.panel.contains(x, y)) {
        hit.kind = Hit::Panel;
        hit.x = x - layout.panel.x;
        hit.y = y - layout.panel.y;
    }
    return hit;
}

void displayPointAt(const WindowLayout& layout, int x, int y, int* displayX, int* displayY)
{
    *displayX = floorDivide(x - layout.display.x, layout.scale);
    *displayY = floorDivide(y - layout.display.y, layout.scale);
}

std::string layoutJson(const WindowLayout& layout)
{
    std::ostringstream out;
    out << "{\"width\": " << layout.width << ", \"height\": " << layout.height << ", \"display\": ";
    writeRect(out, layout.display);
    out << ", \"keys\": {";
    for (size_t i = 0; i < layout.keys.size(); ++i) {
        out << (i == 0 ? "" : ", ") << "\"" << layout.keys[i].key->name << "\": ";
        writeRect(out, layout.keys[i].box);
    }
    out << "}";
    if (!layout.panel.empty()) {
        out << ", \"panel\": ";
        writeRect(out, layout.panel);
    }
    out << "}";
    return out.str();
}

bool parseSkin(const std::string& word, Skin* skin)
{
    if (word == "phone") *skin = Skin::Phone;
    else if (word == "none") *skin = Skin::None;
    else return false;
    return true;
}

}  // namespace window
