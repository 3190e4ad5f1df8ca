// SPDX-License-Identifier: GPL-3.0-or-later
// The chrome every screen shares: title bar, soft-key label boxes, list rows and option rows.
#include "screens/Chrome.h"

#include "game/FreecellGame.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"

namespace {

// The value marker beside a selected option: a 19 x 11 stencil of the image sheet.
constexpr int32_t kMarkerSheetX = 0;
constexpr int32_t kMarkerSheetY = 87;
constexpr int32_t kMarkerWidth = 19;
constexpr int32_t kMarkerHeight = 11;
constexpr int32_t kMarkerX = 155;

constexpr int32_t kSoftKeyTop = SOFT_KEY_TOP;
constexpr int32_t kSoftKeyDivider = SOFT_KEY_DIVIDER;
constexpr int32_t kSoftKeyLabelY = 204;

void fill(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color)
{
    VWRectangle(surface, x1, y1, x2, y2, BOX_SOLID, color, color);
}

}  // namespace

void drawScreenFrame(FreecellGame& game, Surface& surface, const char* title, const char* leftLabel,
                     const char* rightLabel)
{
    fill(surface, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_WHITE);
    drawTitleBar(game, surface, title);
    drawLeftSoftKey(game, surface, leftLabel);
    drawRightSoftKey(game, surface, rightLabel);
}

// Leaves largeFont black and transparent: the soft keys and list rows drawn after it rely on that.
void drawTitleBar(FreecellGame& /*game*/, Surface& surface, const char* text)
{
    fill(surface, 0, 0, SCREEN_WIDTH - 1, 19, COLOR_GREY);
    VWLine(surface, 0, 20, SCREEN_WIDTH - 1, 20, COLOR_BLACK);
    BitmapFont& font = largeFont();
    font.inkColor = COLOR_BLACK;
    font.transparent = true;
    drawText(font, surface, 5, 4, text, ALIGN_LEFT);
}

// The label takes largeFont's colour in force (black after the title bar).
void drawLeftSoftKey(FreecellGame& /*game*/, Surface& surface, const char* label)
{
    fill(surface, 0, kSoftKeyTop, kSoftKeyDivider - 1, SCREEN_HEIGHT - 1, COLOR_LIGHT_GREY);
    VWLine(surface, 0, kSoftKeyTop, kSoftKeyDivider, kSoftKeyTop, COLOR_BLACK);
    VWLine(surface, kSoftKeyDivider, kSoftKeyTop, kSoftKeyDivider, SCREEN_HEIGHT - 1, COLOR_BLACK);
    drawText(largeFont(), surface, 44, kSoftKeyLabelY, label, ALIGN_CENTER);
}

void drawRightSoftKey(FreecellGame& /*game*/, Surface& surface, const char* label)
{
    fill(surface, kSoftKeyDivider + 1, kSoftKeyTop, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_LIGHT_GREY);
    VWLine(surface, kSoftKeyDivider, kSoftKeyTop, SCREEN_WIDTH - 1, kSoftKeyTop, COLOR_BLACK);
    VWLine(surface, kSoftKeyDivider, kSoftKeyTop, kSoftKeyDivider, SCREEN_HEIGHT - 1, COLOR_BLACK);
    drawText(largeFont(), surface, 132, kSoftKeyLabelY, label, ALIGN_CENTER);
}

// The text keeps largeFont's colour in force, black on the blue bar too.
void drawMenuItem(FreecellGame& game, Surface& surface, const char* text, int32_t& rowTop, bool selected)
{
    if (selected) fill(surface, 0, rowTop, SCREEN_WIDTH - 1, rowTop + game.rowHeight - 1, COLOR_BLUE);
    drawText(largeFont(), surface, game.itemX, rowTop + 1, text, ALIGN_LEFT);
    rowTop += game.rowHeight;
}

void drawOptionItem(FreecellGame& game, Surface& surface, const char* label, int32_t& rowTop, bool selected)
{
    BitmapFont& font = largeFont();
    Pixel remembered = font.inkColor;
    font.inkColor = COLOR_BLACK;
    drawText(font, surface, game.itemX, rowTop + 1, label, ALIGN_LEFT);
    rowTop += game.rowHeight;

    Pixel valueColor = selected ? COLOR_WHITE : COLOR_BLACK;
    if (selected) fill(surface, 0, rowTop, SCREEN_WIDTH - 1, rowTop + game.rowHeight - 1, COLOR_BLUE);
    game.fillSheetMask(surface, kMarkerX, rowTop + 2, kMarkerWidth, kMarkerHeight, kMarkerSheetX, kMarkerSheetY,
                       valueColor);
    font.inkColor = valueColor;
    drawText(font, surface, SCREEN_WIDTH / 2, rowTop + 1, game.textBuffer, ALIGN_CENTER);
    rowTop += game.rowHeight;
    font.inkColor = remembered;
}
