// SPDX-License-Identifier: GPL-3.0-or-later
// Card themes: their construction (the colours are set by loadImages).
#include "gfx/CardTheme.h"

CardTheme::CardTheme(int32_t backX, int32_t backY, int32_t backWidth, int32_t backHeight, int32_t stripWidth,
                     int32_t stripHeight)
    : backX(backX), backY(backY), backWidth(backWidth), backHeight(backHeight), stripWidth(stripWidth),
      stripHeight(stripHeight)
{
}
