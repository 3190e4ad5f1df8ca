// SPDX-License-Identifier: GPL-3.0-or-later
// Where things are in the window picture at a scale: the display, the drawn phone's keys, and the
// side panel's place; and what lies under a window point.
#pragma once

#include <string>
#include <vector>

#include "platform/os/keytable.h"
#include "platform/os/panel.h"
#include "platform/window/Geometry.h"

namespace window {

constexpr int DISPLAY_WIDTH = 176;
constexpr int DISPLAY_HEIGHT = 220;
constexpr int MAXIMUM_SCALE = 8;
// Between the side panel and what stands left of it, and after it (in pixels of scale 1).
constexpr int PANEL_GAP_BESIDE_PHONE = 4;
constexpr int PANEL_GAP_BESIDE_DISPLAY = 6;

enum class Skin { Phone, None };

// Where the side panel stands: right of the phone (or the bare display), level with the display; or
// under it, in the middle (a narrow page, as a phone's).
enum class PanelPlace { None, Beside, Below };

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
};

// The layout at a whole scale from 1 to MAXIMUM_SCALE (others are brought into that range); with the
// panel, its picture (os::PANEL_WIDTH x os::PANEL_HEIGHT, enlarged the same) stands to the right,
// level with the display.
WindowLayout windowLayout(int scale, Skin skin, PanelPlace panel);
inline WindowLayout windowLayout(int scale, Skin skin, bool panel = false)
{
    return windowLayout(scale, skin, panel ? PanelPlace::Beside : PanelPlace::None);
}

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

// The layout as JSON: {"width", "height", "display": {...}, "keys": {NAME: {...}, ...}}.
std::string layoutJson(const WindowLayout& layout);

// "phone" or "none"; false for another word.
bool parseSkin(const std::string& word, Skin* skin);

}  // namespace window
