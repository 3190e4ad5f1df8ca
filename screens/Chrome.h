// SPDX-License-Identifier: GPL-3.0-or-later
// What all screens share, drawn and hit from one layout: the title bar, the soft-key label boxes, the
// rows of a list under the title bar, option rows and the line that names Action's reset.
#pragma once

#include <cstdint>

#include "gfx/Point.h"

class BoardView;
class Surface;

// The soft keys' label boxes fill the display's bottom rows, split by a line at the divider column.
constexpr int32_t SOFT_KEY_TOP = 200;
constexpr int32_t SOFT_KEY_DIVIDER = 88;
// The rows of a list start under the title bar; their text stands this far in.
constexpr int32_t LIST_TOP = 21;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t ITEM_X = 11;
// The line under a screen's panels that says ACTION resets; a tap from its top to the soft keys is Action.
constexpr int32_t RESET_LINE_TOP = 180;

// The frame of a menu screen: the white screen, the title bar and both soft-key labels.
void drawScreenFrame(Surface& surface, const char* title, const char* leftLabel, const char* rightLabel);

void drawTitleBar(Surface& surface, const char* text);
// An empty label draws the box alone.
void drawLeftSoftKey(Surface& surface, const char* label);
void drawRightSoftKey(Surface& surface, const char* label);
// The soft key whose label box is at the point (KEY_SOFT1 or KEY_SOFT2), or -1.
int32_t softKeyAt(Point at);

// One list row at rowTop, which is advanced by one row.
void drawMenuItem(Surface& surface, const char* text, int32_t& rowTop, bool selected);
// The row of a list of rows under the title bar at the point, or -1 (rows past the last count as none).
int32_t listRowAt(Point at, int32_t rows);
// An option as a label row and a value row with its marker; advances two rows.
void drawOptionItem(const BoardView& view, Surface& surface, const char* label, const char* value, int32_t& rowTop,
                    bool selected);

// "(press ACTION to reset)" on the reset line, and whether a point is on that line.
void drawResetLine(Surface& surface);
bool onResetLine(Point at);
