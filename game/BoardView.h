// SPDX-License-Identifier: GPL-3.0-or-later
// The board in motion: how far the deal animation has come, and a card gliding over the board at the
// board's animation speed, drawn in its theme.
#pragma once

#include <cstdint>

#include "gfx/Point.h"
#include "gfx/Surface.h"

class Card;

// The cards the deal animation has brought to their columns (0 to 52); one deal runs at a time.
extern int32_t dealtCount;

// Glides the card from one position to the other in the given number of steps (steps + 1 positions),
// at least 16 ms a step, pumping messages after each. Blocks until done; the card is left drawn at
// the destination. Does nothing for a null card or when animation is off.
void animateCard(Surface& surface, Card* card, Point from, Point to, int32_t steps);

// Waits until at least 16 ms have passed since the board's markTime.
void waitForFrame();
