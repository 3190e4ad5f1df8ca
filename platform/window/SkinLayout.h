// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phones around the display, at scale 1: the phone held upright and the phone held sideways
// with its keys beside the display; for each its size, where the display sits, and the box of each of
// its keys with the legends that name the desktop key and, on a touch screen, the phone's own key. The
// artwork tool draws the phones to these boxes and the window takes its clicks by them, so both read
// these tables.
#pragma once

#include "platform/window/Geometry.h"

namespace window {

struct SkinKey {
    const char* name;    // the phone key's name in the key table
    Rect box;            // what a click presses and what lights
    const char* legend;  // the desktop key, as the legend prints it; empty where the key's own print says it
    const char* touchLegend;  // the phone's own name of the key, shown on a touch screen; empty likewise
};

// --- the phone held upright ---

constexpr int SKIN_WIDTH = 216;
constexpr int SKIN_HEIGHT = 400;
constexpr Rect SKIN_DISPLAY = {20, 24, 176, 220};

// Every key of the phone key table, once each.
constexpr SkinKey SKIN_KEYS[] = {
    {"soft1", {20, 252, 48, 13}, "F1", "SOFT1"},
    {"soft2", {148, 252, 48, 13}, "F2", "SOFT2"},
    {"up", {89, 252, 38, 13}, "UP", "UP"},
    {"left", {73, 265, 22, 26}, "LEFT", "LEFT"},
    {"action", {95, 265, 26, 26}, "ENTER", "ACTION"},
    {"right", {121, 265, 22, 26}, "RIGHT", "RIGHT"},
    {"down", {89, 291, 38, 13}, "DOWN", "DOWN"},
    {"home", {20, 270, 36, 13}, "HOME", "HOME"},
    {"back", {160, 270, 36, 13}, "ESC", "BACK"},
    {"talk", {20, 288, 36, 13}, "F3", "TALK"},
    {"end", {160, 288, 36, 13}, "F4", "END"},
    {"1", {20, 312, 52, 16}, "", ""},
    {"2", {82, 312, 52, 16}, "", ""},
    {"3", {144, 312, 52, 16}, "", ""},
    {"4", {20, 332, 52, 16}, "", ""},
    {"5", {82, 332, 52, 16}, "", ""},
    {"6", {144, 332, 52, 16}, "", ""},
    {"7", {20, 352, 52, 16}, "", ""},
    {"8", {82, 352, 52, 16}, "", ""},
    {"9", {144, 352, 52, 16}, "", ""},
    {"star", {20, 372, 52, 16}, "F8", ""},
    {"0", {82, 372, 52, 16}, "", ""},
    {"hash", {144, 372, 52, 16}, "F9", ""},
    {"power", {176, 6, 20, 11}, "F12", "POWER"},
};
constexpr int SKIN_KEY_COUNT = static_cast<int>(sizeof SKIN_KEYS / sizeof SKIN_KEYS[0]);

// The art's files in the data folder: the phone, the phone with every key lit, and the legends
// over a clear ground (the desktop keys', and the phone's own for a touch screen).
constexpr const char* SKIN_BODY_FILE = "skin-phone.png";
constexpr const char* SKIN_LIT_FILE = "skin-phone-lit.png";
constexpr const char* SKIN_LEGENDS_FILE = "skin-legends.png";
constexpr const char* SKIN_TOUCH_LEGENDS_FILE = "skin-legends-touch.png";

// --- the phone held sideways: the joystick left of the display, the number keys right of it ---

constexpr int LANDSCAPE_WIDTH = 330;
constexpr int LANDSCAPE_HEIGHT = 236;
constexpr Rect LANDSCAPE_DISPLAY = {77, 8, 176, 220};

constexpr SkinKey LANDSCAPE_KEYS[] = {
    {"soft1", {6, 208, 64, 14}, "F1", "SOFT1"},
    {"soft2", {260, 208, 64, 14}, "F2", "SOFT2"},
    {"up", {24, 76, 26, 20}, "UP", "UP"},
    {"left", {4, 96, 20, 26}, "LEFT", "LEFT"},
    {"action", {24, 96, 26, 26}, "ENTER", "ACTION"},
    {"right", {50, 96, 21, 26}, "RIGHT", "RIGHT"},
    {"down", {24, 122, 26, 20}, "DOWN", "DOWN"},
    {"home", {6, 14, 64, 13}, "HOME", "HOME"},
    {"back", {260, 24, 64, 13}, "ESC", "BACK"},
    {"talk", {6, 32, 64, 13}, "F3", "TALK"},
    {"end", {260, 42, 64, 13}, "F4", "END"},
    {"1", {260, 66, 21, 20}, "", ""},
    {"2", {282, 66, 21, 20}, "", ""},
    {"3", {304, 66, 21, 20}, "", ""},
    {"4", {260, 88, 21, 20}, "", ""},
    {"5", {282, 88, 21, 20}, "", ""},
    {"6", {304, 88, 21, 20}, "", ""},
    {"7", {260, 110, 21, 20}, "", ""},
    {"8", {282, 110, 21, 20}, "", ""},
    {"9", {304, 110, 21, 20}, "", ""},
    {"star", {260, 132, 21, 20}, "F8", ""},
    {"0", {282, 132, 21, 20}, "", ""},
    {"hash", {304, 132, 21, 20}, "F9", ""},
    {"power", {300, 6, 20, 11}, "F12", "POWER"},
};
constexpr int LANDSCAPE_KEY_COUNT = static_cast<int>(sizeof LANDSCAPE_KEYS / sizeof LANDSCAPE_KEYS[0]);

constexpr const char* LANDSCAPE_BODY_FILE = "skin-landscape.png";
constexpr const char* LANDSCAPE_LIT_FILE = "skin-landscape-lit.png";
constexpr const char* LANDSCAPE_LEGENDS_FILE = "skin-landscape-legends.png";
constexpr const char* LANDSCAPE_TOUCH_LEGENDS_FILE = "skin-landscape-legends-touch.png";

// --- both, as one description ---

struct SkinShape {
    const char* name;  // as --skin names it
    int width;
    int height;
    Rect display;
    const SkinKey* keys;
    int keyCount;
    // How far the joystick's well reaches around its keys.
    int padWellMargin;
    const char* bodyFile;
    const char* litFile;
    const char* legendsFile;
    const char* touchLegendsFile;
};

constexpr SkinShape PHONE_SHAPE = {"phone", SKIN_WIDTH, SKIN_HEIGHT, SKIN_DISPLAY, SKIN_KEYS, SKIN_KEY_COUNT, 4,
                                   SKIN_BODY_FILE, SKIN_LIT_FILE, SKIN_LEGENDS_FILE, SKIN_TOUCH_LEGENDS_FILE};
constexpr SkinShape LANDSCAPE_SHAPE = {"landscape", LANDSCAPE_WIDTH, LANDSCAPE_HEIGHT, LANDSCAPE_DISPLAY,
                                       LANDSCAPE_KEYS, LANDSCAPE_KEY_COUNT, 2, LANDSCAPE_BODY_FILE,
                                       LANDSCAPE_LIT_FILE, LANDSCAPE_LEGENDS_FILE, LANDSCAPE_TOUCH_LEGENDS_FILE};
constexpr const SkinShape* SKIN_SHAPES[] = {&PHONE_SHAPE, &LANDSCAPE_SHAPE};

}  // namespace window
