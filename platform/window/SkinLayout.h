// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phone around the display, at scale 1: its size, where the display sits, and the box of
// each of its keys with the legend that names the desktop key. The artwork tool draws the phone to
// these boxes and the window takes its clicks by them, so both read this one table.
#pragma once

#include "platform/window/Geometry.h"

namespace window {

constexpr int SKIN_WIDTH = 216;
constexpr int SKIN_HEIGHT = 400;
constexpr Rect SKIN_DISPLAY = {20, 24, 176, 220};

struct SkinKey {
    const char* name;    // the phone key's name in the key table
    Rect box;            // what a click presses and what lights
    const char* legend;  // the desktop key, as the legend prints it; empty where the key's own print says it
};

// Every key of the phone key table, once each.
constexpr SkinKey SKIN_KEYS[] = {
    {"soft1", {20, 252, 48, 13}, "F1"},
    {"soft2", {148, 252, 48, 13}, "F2"},
    {"up", {89, 252, 38, 13}, "UP"},
    {"left", {73, 265, 22, 26}, "LEFT"},
    {"action", {95, 265, 26, 26}, "ENTER"},
    {"right", {121, 265, 22, 26}, "RIGHT"},
    {"down", {89, 291, 38, 13}, "DOWN"},
    {"home", {20, 270, 36, 13}, "HOME"},
    {"back", {160, 270, 36, 13}, "ESC"},
    {"talk", {20, 288, 36, 13}, "F3"},
    {"end", {160, 288, 36, 13}, "F4"},
    {"1", {20, 312, 52, 16}, ""},
    {"2", {82, 312, 52, 16}, ""},
    {"3", {144, 312, 52, 16}, ""},
    {"4", {20, 332, 52, 16}, ""},
    {"5", {82, 332, 52, 16}, ""},
    {"6", {144, 332, 52, 16}, ""},
    {"7", {20, 352, 52, 16}, ""},
    {"8", {82, 352, 52, 16}, ""},
    {"9", {144, 352, 52, 16}, ""},
    {"star", {20, 372, 52, 16}, "F8"},
    {"0", {82, 372, 52, 16}, ""},
    {"hash", {144, 372, 52, 16}, "F9"},
    {"power", {176, 6, 20, 11}, "F12"},
};
constexpr int SKIN_KEY_COUNT = static_cast<int>(sizeof SKIN_KEYS / sizeof SKIN_KEYS[0]);

// The art's files in the data folder: the phone, the phone with every key lit, and the legends
// over a clear ground.
constexpr const char* SKIN_BODY_FILE = "skin-phone.png";
constexpr const char* SKIN_LIT_FILE = "skin-phone-lit.png";
constexpr const char* SKIN_LEGENDS_FILE = "skin-legends.png";

}  // namespace window
