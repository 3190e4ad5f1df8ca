// SPDX-License-Identifier: GPL-3.0-or-later
// The move animation: the save-under sprite, the card glide and its 16 ms step pacing.
#include "gfx/Animation.h"

#include <algorithm>
#include <cstring>

#include "cards/Card.h"
#include "gfx/Display.h"
#include "lib/MessagePump.h"
#include "platform/os/clock.h"

namespace {

// Carries a card image across a surface without redrawing the board. glideCard clears the one
// shared sprite, draws the card into its image, then for each position stamps the time, moves the
// sprite, pumps messages and waits. Between moves the surface must keep its size, because the
// sprite puts back what it saved there.
constexpr int32_t kImageWidth = 21;
constexpr int32_t kImageHeight = 31;
constexpr int32_t kMinimumStepMs = 16;

// The part of a width x height block at (x, y), x and y not negative, that lies inside the surface.
struct Visible {
    int32_t columns;
    int32_t rows;
};

// On a surface 240 wide, a block 21 wide at x 230 shows 10 columns; at x 250 the difference is
// negative and clamps to 0, so nothing is copied.
Visible visiblePart(const Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Visible part;
    part.columns = std::clamp(surface.width - x, 0, width);
    part.rows = std::clamp(surface.height - y, 0, height);
    return part;
}

Pixel* surfaceRow(Surface& surface, int32_t x, int32_t y)
{
    return surface.pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.width) + x;
}

// The card image and its sprite, made by the first animation and kept for the whole run.
struct CardSprite {
    Surface image{kImageWidth, kImageHeight};
    Sprite sprite{image};
};

CardSprite& cardSprite()
{
    static CardSprite* made = new CardSprite();
    return *made;
}

}  // namespace

Sprite::Sprite(Surface& imageSurface)
    : width(imageSurface.width), height(imageSurface.height), image(imageSurface.pixels),
      saved(new Pixel[static_cast<size_t>(imageSurface.width) * static_cast<size_t>(imageSurface.height)])
{
}

Sprite::~Sprite() { delete[] saved; }

void Sprite::reset()
{
    hasSaved = false;
    keyColor = SPRITE_KEY;
    keyEnabled = true;
    std::fill_n(image, static_cast<size_t>(width) * static_cast<size_t>(height), keyColor);
}

bool Sprite::moveTo(Surface& surface, int32_t newX, int32_t newY)
{
    if (surface.pixels == nullptr || image == nullptr || saved == nullptr || newX < 0 || newY < 0) return false;

    // Restoring comes before saving: where the old and new places overlap, the save would
    // otherwise pick up the sprite's own pixels. Saved rows are packed at their visible width, so
    // the same clipping is worked out again from the old position.
    if (hasSaved) {
        const Visible old = visiblePart(surface, x, y, width, height);
        for (int32_t r = 0; r < old.rows; ++r) {
            std::memcpy(surfaceRow(surface, x, y + r), saved + r * old.columns, old.columns * sizeof(Pixel));
        }
    }

    x = newX;
    y = newY;
    const Visible part = visiblePart(surface, x, y, width, height);
    for (int32_t r = 0; r < part.rows; ++r) {
        std::memcpy(saved + r * part.columns, surfaceRow(surface, x, y + r), part.columns * sizeof(Pixel));
    }
    hasSaved = true;

    for (int32_t r = 0; r < part.rows; ++r) {
        const Pixel* from = image + r * width;
        Pixel* to = surfaceRow(surface, x, y + r);
        for (int32_t c = 0; c < part.columns; ++c) {
            if (!keyEnabled || from[c] != keyColor) to[c] = from[c];
        }
    }
    return true;
}

// The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF8 to 0x00000008 it is
// 16, which ends the wait.
void waitForStep(uint32_t markTime)
{
    while (static_cast<int32_t>(os::GetTickCount() - markTime) < kMinimumStepMs) os::Sleep(1);
}

// From x 10 to x 20 in 4 steps, k = 1 gives 12.5, cut to 12.
Point glidePosition(Point from, Point to, int32_t steps, int32_t k)
{
    // No steps at all would divide by zero; the one position shown is then the destination.
    if (steps <= 0) return to;
    const float inv = 1.0f / static_cast<float>(steps);
    const float t = inv * static_cast<float>(k);
    return Point(static_cast<int32_t>(static_cast<float>(to.x - from.x) * t + static_cast<float>(from.x)),
                 static_cast<int32_t>(static_cast<float>(to.y - from.y) * t + static_cast<float>(from.y)));
}

void glideCard(Surface& surface, Card& card, const CardTheme* theme, Point from, Point to, int32_t steps,
               uint32_t& markTime)
{
    CardSprite& glide = cardSprite();
    glide.sprite.reset();
    card.draw(glide.image, theme, 0, 0, 0, 0);
    if (steps < 0) return;

    for (int32_t k = 0; k <= steps; ++k) {
        markTime = os::GetTickCount();
        const Point place = glidePosition(from, to, steps, k);
        glide.sprite.moveTo(surface, place.x, place.y);
        showDrawnFrame();
        pumpMessages();
        waitForStep(markTime);
    }
}
