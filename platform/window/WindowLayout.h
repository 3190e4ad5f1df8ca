// SPDX-License-Identifier: GPL-3.0-or-later
// Where things are in the window picture at a scale: the display, the drawn phone's keys, and the
// side panel's place in its form; and what lies under a window point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os/keytable.h"
#include "platform/os/panel.h"
#include "platform/window/Geometry.h"
#include "platform/window/SkinLayout.h"

namespace window {

constexpr int DISPLAY_WIDTH = 176;
constexpr int DISPLAY_HEIGHT = 220;
constexpr int MAXIMUM_SCALE = 8;
// Between the side panel and what stands left of it, and after it (in pixels of scale 1).
constexpr int PANEL_GAP_BESIDE_PHONE = 4;
constexpr int PANEL_GAP_BESIDE_DISPLAY = 6;

// The drawn phone upright, none (the bare display), or the drawn phone held sideways.
enum class Skin { Phone, None, Landscape };

// The drawn phone of a skin; null for the bare display.
const SkinShape* skinShape(Skin skin);

struct KeyArea {
    const os::PhoneKey* key;
    int index;  // the key's place in the key table
    Rect box;   // in window pixels
};

struct WindowLayout {
    int scale = 1;
    Skin skin = Skin::None;
    int width = 0;
    int height = 0;
    Rect display;               // the display, scale pixels a display pixel
    std::vector<KeyArea> keys;  // in the key table's order; none without the skin
    Rect panel;                 // the side panel's place; empty while there is none
    std::optional<os::PanelForm> panelForm;  // the form the panel takes there
};

// The layout at a whole scale from 1 to MAXIMUM_SCALE (others are brought into that range). With the
// panel, its picture (of its form's size, enlarged the same) stands to the right, level with the
// display, or in its bar form centred under the phone or the display.
WindowLayout windowLayout(int scale, Skin skin, std::optional<os::PanelForm> panel);
// The panel beside the display, or none.
WindowLayout windowLayout(int scale, Skin skin, bool panel = false);

// What a window point is over.
struct Hit {
    enum Kind { Nothing, Key, Display, Panel } kind = Nothing;
    const KeyArea* key = nullptr;  // Key
    int x = 0;                     // Display: the display point; Panel: the point in the panel
    int y = 0;
};
Hit hitAt(const WindowLayout& layout, int x, int y);

// The display point under a window point, outside the display too (for a stroke that left it).
void displayPointAt(const WindowLayout& layout, int x, int y, int* displayX, int* displayY);

// The layout as JSON: {"width", "height", "display": {...}, "keys": {NAME: {...}, ...}, "skin", "scale"},
// and "panel": {..., "form"} when it has one.
std::string layoutJson(const WindowLayout& layout);

// "phone", "none" or "landscape"; false for another word.
bool parseSkin(const std::string& word, Skin* skin);
const char* skinName(Skin skin);
const char* panelFormName(os::PanelForm form);

}  // namespace window
