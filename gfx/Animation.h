// SPDX-License-Identifier: GPL-3.0-or-later
// The move animation: a save-under sprite that glides a card over the finished board.
#pragma once

#include <cstdint>

#include "gfx/Point.h"
#include "gfx/Surface.h"

class Card;
class CardTheme;

// The key colour of the animation's card image: pixels of it are not drawn.
constexpr Pixel SPRITE_KEY = 0xF79E;

// An image drawn over a surface that puts back what it covered when it moves on.
class Sprite {
public:
    // Over the pixels of the image surface, which must outlive the sprite.
    explicit Sprite(Surface& imageSurface);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    virtual ~Sprite();

    // Forgets the saved pixels and fills the image with the key colour.
    void reset();
    // Puts back the pixels under the last drawing, saves those at (x, y) and draws the image there.
    // Only the part inside the surface is saved and drawn. False, doing nothing, for a negative
    // position or when there is nothing to draw with.
    bool moveTo(Surface& surface, int32_t x, int32_t y);

    int32_t width;
    int32_t height;
    int32_t x = 0;
    int32_t y = 0;
    Pixel* image;
    Pixel* saved;
    Pixel keyColor = SPRITE_KEY;
    bool keyEnabled = true;
    bool hasSaved = false;
};

// Where the card stands at step k of a glide of the given number of steps: the fraction k / steps
// of the way in single precision, truncated toward zero. With no steps it stands at the destination.
Point glidePosition(Point from, Point to, int32_t steps, int32_t k);

// Glides the card, drawn in the theme, from one position to the other in the given number of steps
// (steps + 1 positions): each position stamps the mark with the time it is drawn, messages are pumped,
// and the next waits until 16 ms have passed since the mark. Blocks until done; the card is left drawn
// at the destination. A negative number of steps only draws the card's image.
void glideCard(Surface& surface, Card& card, const CardTheme* theme, Point from, Point to, int32_t steps,
               uint32_t& markTime);

// Waits until at least 16 ms have passed since the mark.
void waitForStep(uint32_t markTime);
