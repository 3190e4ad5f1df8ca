// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the artwork is painted in, chosen to survive the 5-6-5 screen.
#pragma once

#include "tools/artwork/Canvas.h"

namespace artwork {

// Felt of the splash screen.
constexpr Color FELT = rgb(0x145A30);
constexpr Color FELT_RAISED = rgb(0x1E6A3A);
constexpr Color FELT_SHADOW = rgb(0x0C4424);

// Gold of the lettering, ribbon and ornament.
constexpr Color GOLD_LIGHT = rgb(0xFFF0A0);
constexpr Color GOLD = rgb(0xF0C030);
constexpr Color GOLD_DEEP = rgb(0xB87810);
constexpr Color GOLD_DARK = rgb(0x6A4408);
constexpr Color INK_BROWN = rgb(0x2C1804);

// Card faces and their ink.
constexpr Color CARD_WHITE = rgb(0xF8F8F0);
constexpr Color CARD_EDGE = rgb(0x383838);
constexpr Color CARD_SHADE = rgb(0xC8C8C0);
constexpr Color INK_BLACK = rgb(0x101010);
constexpr Color INK_RED = rgb(0xD01818);

constexpr Color WHITE = rgb(0xFFFFFF);
constexpr Color BLACK = rgb(0x000000);

}  // namespace artwork
