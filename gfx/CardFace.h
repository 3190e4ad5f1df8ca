// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the faces of cards that lie under others in a column.
#pragma once

#include <cstdint>

#include "cards/Card.h"

// Draws a card whose rows from visibleRows down the card drawn next will cover whole: a plain face
// that the limits do not cut is then copied only as far as it shows. Any other card is drawn as
// Card::draw draws it. A limit of 0 means the surface's edge, as for Card::draw.
void drawCoveredCard(Card& card, Surface& surface, const CardTheme* theme, int32_t x, int32_t y, int32_t visibleRows,
                     int32_t rightLimit, int32_t bottomLimit);
