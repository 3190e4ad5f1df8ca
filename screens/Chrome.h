// SPDX-License-Identifier: GPL-3.0-or-later
// What all screens share: the title bar, the soft-key labels and the highlighted list rows.
#pragma once

#include <cstdint>

class FreecellGame;
class Surface;

// The soft keys' label boxes fill the display's bottom rows, split by a line at the divider column.
constexpr int32_t SOFT_KEY_TOP = 200;
constexpr int32_t SOFT_KEY_DIVIDER = 88;

// The frame of a menu screen: the white screen, the title bar and both soft-key labels.
void drawScreenFrame(FreecellGame& game, Surface& surface, const char* title, const char* leftLabel,
                     const char* rightLabel);

void drawTitleBar(FreecellGame& game, Surface& surface, const char* text);
// An empty label draws the box alone.
void drawLeftSoftKey(FreecellGame& game, Surface& surface, const char* label);
void drawRightSoftKey(FreecellGame& game, Surface& surface, const char* label);
// One list row at rowTop, which is advanced by one row.
void drawMenuItem(FreecellGame& game, Surface& surface, const char* text, int32_t& rowTop, bool selected);
// An option as a label row and a value row (the value from the board's textBuffer); advances two rows.
void drawOptionItem(FreecellGame& game, Surface& surface, const char* label, int32_t& rowTop, bool selected);
