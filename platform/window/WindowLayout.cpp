// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: a drawn phone's boxes of scale 1 enlarged, or the bare display, and the panel.
#include "platform/window/WindowLayout.h"

#include <algorithm>
#include <sstream>

namespace window {

namespace {

// Rounds down, where C++ division rounds towards zero. With divisor 3, -1 and -3 give -1 and -4
// gives -2; plain division would turn -1 into 0, a point inside the display. The divisor must be
// positive.
int floorDivide(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

// Leaves the object's brace open: the caller closes it, after adding members of its own if it has
// any.
void writeRect(std::ostream& out, const Rect& r)
{
    out << "{\"x\": " << r.x << ", \"y\": " << r.y << ", \"width\": " << r.width << ", \"height\": " << r.height;
}

// Beside the phone's right edge, or the bare display's, with a gap of its own; or in its bar form
// under them, centred.
void addPanel(WindowLayout& layout, os::PanelForm form)
{
    const int s = layout.scale;
    const int gap = layout.skin == Skin::None ? PANEL_GAP_BESIDE_DISPLAY : PANEL_GAP_BESIDE_PHONE;
    const os::PanelSize size = os::panelSize(form);
    layout.panelForm = form;
    if (form == os::PanelForm::Under) {
        // A bar wider than the picture widens it, and display and keys move right to stay centred.
        // Under a bare display 176 wide, a bar of 200 at scale 1 gives width 200 and a shift of
        // 12.
        const int width = std::max(layout.width, size.width * s);
        const int shift = (width - layout.width) / 2;
        layout.display.x += shift;
        for (KeyArea& key : layout.keys) key.box.x += shift;
        // Uses the height from before the panel, so it must come before the height is replaced
        // below.
        layout.panel = Rect{(width - size.width * s) / 2, layout.height + gap * s, size.width * s, size.height * s};
        layout.width = width;
        layout.height = layout.panel.bottom() + gap * s;
        return;
    }
    // For the upright phone at scale 2, 432 wide, the panel starts at x = 432 + 8 = 440, level
    // with the display at y = 48.
    layout.panel = Rect{layout.width + gap * s, layout.display.y, size.width * s, size.height * s};
    layout.width = layout.panel.right() + gap * s;
    layout.height = std::max(layout.height, layout.panel.bottom());
}

}  // namespace

// Null sends windowLayout to the bare display and skinName to "none".
const SkinShape* skinShape(Skin skin)
{
    switch (skin) {
        case Skin::Phone: return &PHONE_SHAPE;
        case Skin::Landscape: return &LANDSCAPE_SHAPE;
        case Skin::None: break;
    }
    return nullptr;
}

WindowLayout windowLayout(int scale, Skin skin, std::optional<os::PanelForm> panel)
{
    WindowLayout layout;
    // A scale of 0 becomes 1, and 12 becomes 8. Later divisions by the scale rely on its never
    // being 0.
    layout.scale = std::clamp(scale, 1, MAXIMUM_SCALE);
    layout.skin = skin;
    const int s = layout.scale;
    if (const SkinShape* shape = skinShape(skin)) {
        layout.width = shape->width * s;
        layout.height = shape->height * s;
        layout.display = shape->display.scaled(s);
        // The outer loop runs over the key table, which gives the areas its order and its indices;
        // WindowInput presses and lights keys by these. A drawn key whose name is not in the table
        // gets no area.
        for (int i = 0; i < os::phoneKeyCount(); ++i) {
            const os::PhoneKey& key = os::phoneKeys()[i];
            for (int k = 0; k < shape->keyCount; ++k) {
                const SkinKey& drawn = shape->keys[k];
                if (std::string(drawn.name) == key.name) layout.keys.push_back(KeyArea{&key, i, drawn.box.scaled(s)});
            }
        }
    } else {
        layout.width = DISPLAY_WIDTH * s;
        layout.height = DISPLAY_HEIGHT * s;
        layout.display = Rect{0, 0, DISPLAY_WIDTH * s, DISPLAY_HEIGHT * s};
    }
    // The panel comes last, because addPanel measures from the finished picture and moves what is
    // already placed.
    if (panel) addPanel(layout, *panel);
    return layout;
}

WindowLayout windowLayout(int scale, Skin skin, bool panel)
{
    // The optional is spelled out because the two branches, a form and nullopt, have no common
    // type otherwise.
    return windowLayout(scale, skin, panel ? std::optional<os::PanelForm>(os::PanelForm::Beside) : std::nullopt);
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
            // Points into the layout's own list, so the hit is good only while that layout lives
            // and its keys are unchanged.
            hit.key = &area;
            return hit;
        }
    }
    if (layout.panel.contains(x, y)) {
        hit.kind = Hit::Panel;
        // Still in window pixels, unlike the display's point, which is already divided by the
        // scale.
        hit.x = x - layout.panel.x;
        hit.y = y - layout.panel.y;
    }
    return hit;
}

// With the upright phone at scale 2 the display starts at x = 40: window x 45 gives 2, and 39
// gives -1.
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
    out << "}, \"keys\": {";
    for (size_t i = 0; i < layout.keys.size(); ++i) {
        out << (i == 0 ? "" : ", ") << "\"" << layout.keys[i].key->name << "\": ";
        writeRect(out, layout.keys[i].box);
        out << "}";
    }
    out << "}";
    // The form joins the rectangle's members before its brace is closed.
    if (!layout.panel.empty() && layout.panelForm) {
        out << ", \"panel\": ";
        writeRect(out, layout.panel);
        out << ", \"form\": \"" << panelFormName(*layout.panelForm) << "\"}";
    }
    out << ", \"skin\": \"" << skinName(layout.skin) << "\", \"scale\": " << layout.scale << "}";
    return out.str();
}

// For an unknown word the skin is left as it was. The words must match the names skinName returns,
// which come from the shapes' tables.
bool parseSkin(const std::string& word, Skin* skin)
{
    if (word == "phone") *skin = Skin::Phone;
    else if (word == "none") *skin = Skin::None;
    else if (word == "landscape") *skin = Skin::Landscape;
    else return false;
    return true;
}

const char* skinName(Skin skin)
{
    const SkinShape* shape = skinShape(skin);
    return shape != nullptr ? shape->name : "none";
}

const char* panelFormName(os::PanelForm form)
{
    switch (form) {
        case os::PanelForm::Beside: return "beside";
        case os::PanelForm::Strip: return "strip";
        case os::PanelForm::Under: return "under";
    }
    return "beside";
}

}  // namespace window
