// SPDX-License-Identifier: GPL-3.0-or-later
// The chrome every screen shares: title bar, soft-key label boxes, list rows, option rows and the
// reset line, and the parts of the display they take.
#include "screens/Chrome.h"

#include "game/BoardView.h"
#include "game/KeyCode.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"

namespace {

// The value marker beside a selected option: a 19 x 11 stencil of the image sheet.
constexpr int32_t kMarkerSheetX = 0;
constexpr int32_t kMarkerSheetY = 87;
constexpr int32_t kMarkerWidth = 19;
constexpr int32_t kMarkerHeight = 11;
constexpr int32_t kMarkerX = 155;

constexpr int32_t kTitleBarBottom = LIST_TOP - 1;  // the line under the bar
constexpr int32_t kSoftKeyLabelY = 204;
constexpr int32_t kResetTextDrop = 4;

void fill(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color)
{
    VWRectangle(surface, x1, y1, x2, y2, BOX_SOLID, color, color);
}

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

void drawScreenFrame(Surface& surface, const char* title, const char* leftLabel, const char* rightLabel)
{
    fill(surface, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_WHITE);
    drawTitleBar(surface, title);
    drawLeftSoftKey(surface, leftLabel);
    drawRightSoftKey(surface, rightLabel);
}

// Leaves largeFont black and transparent: the soft keys and list rows drawn after it rely on that.
void drawTitleBar(Surface& surface, const char* text)
{
    fill(surface, 0, 0, SCREEN_WIDTH - 1, kTitleBarBottom - 1, COLOR_GREY);
    VWLine(surface, 0, kTitleBarBottom, SCREEN_WIDTH - 1, kTitleBarBottom, COLOR_BLACK);
    BitmapFont& font = largeFont();
    font.inkColor = COLOR_BLACK;
    font.transparent = true;
    drawText(font, surface, 5, 4, text, ALIGN_LEFT);
}

// The label takes largeFont's colour in force (black after the title bar).
void drawLeftSoftKey(Surface& surface, const char* label)
{
    fill(surface, 0, SOFT_KEY_TOP, SOFT_KEY_DIVIDER - 1, SCREEN_HEIGHT - 1, COLOR_LIGHT_GREY);
    VWLine(surface, 0, SOFT_KEY_TOP, SOFT_KEY_DIVIDER, SOFT_KEY_TOP, COLOR_BLACK);
    VWLine(surface, SOFT_KEY_DIVIDER, SOFT_KEY_TOP, SOFT_KEY_DIVIDER, SCREEN_HEIGHT - 1, COLOR_BLACK);
    drawText(largeFont(), surface, 44, kSoftKeyLabelY, label, ALIGN_CENTER);
}

void drawRightSoftKey(Surface& surface, const char* label)
{
    fill(surface, SOFT_KEY_DIVIDER + 1, SOFT_KEY_TOP, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_LIGHT_GREY);
    VWLine(surface, SOFT_KEY_DIVIDER, SOFT_KEY_TOP, SCREEN_WIDTH - 1, SOFT_KEY_TOP, COLOR_BLACK);
    VWLine(surface, SOFT_KEY_DIVIDER, SOFT_KEY_TOP, SOFT_KEY_DIVIDER, SCREEN_HEIGHT - 1, COLOR_BLACK);
    drawText(largeFont(), surface, 132, kSoftKeyLabelY, label, ALIGN_CENTER);
}

int32_t softKeyAt(Point at)
{
    if (!within(at.y, SOFT_KEY_TOP, SCREEN_HEIGHT - 1) || !within(at.x, 0, SCREEN_WIDTH - 1)) return -1;
    return at.x < SOFT_KEY_DIVIDER ? KEY_SOFT1 : KEY_SOFT2;
}

// The text keeps largeFont's colour in force, black on the blue bar too.
void drawMenuItem(Surface& surface, const char* text, int32_t& rowTop, bool selected)
{
    if (selected) fill(surface, 0, rowTop, SCREEN_WIDTH - 1, rowTop + ROW_HEIGHT - 1, COLOR_BLUE);
    drawText(largeFont(), surface, ITEM_X, rowTop + 1, text, ALIGN_LEFT);
    rowTop += ROW_HEIGHT;
}

int32_t listRowAt(Point at, int32_t rows)
{
    if (!onDisplay(at.x, at.y) || at.y < LIST_TOP) return -1;
    const int32_t row = (at.y - LIST_TOP) / ROW_HEIGHT;
    return row < rows ? row : -1;
}

void drawOptionItem(const BoardView& view, Surface& surface, const char* label, const char* value, int32_t& rowTop,
                    bool selected)
{
    BitmapFont& font = largeFont();
    Pixel remembered = font.inkColor;
    font.inkColor = COLOR_BLACK;
    drawText(font, surface, ITEM_X, rowTop + 1, label, ALIGN_LEFT);
    rowTop += ROW_HEIGHT;

    Pixel valueColor = selected ? COLOR_WHITE : COLOR_BLACK;
    if (selected) fill(surface, 0, rowTop, SCREEN_WIDTH - 1, rowTop + ROW_HEIGHT - 1, COLOR_BLUE);
    view.fillSheetMask(surface, kMarkerX, rowTop + 2, kMarkerWidth, kMarkerHeight, kMarkerSheetX, kMarkerSheetY,
                       valueColor);
    font.inkColor = valueColor;
    drawText(font, surface, SCREEN_WIDTH / 2, rowTop + 1, value, ALIGN_CENTER);
    rowTop += ROW_HEIGHT;
    font.inkColor = remembered;
}

void drawResetLine(Surface& surface)
{
    drawText(smallFont(), surface, SCREEN_WIDTH / 2, RESET_LINE_TOP + kResetTextDrop, "(press ACTION to reset)",
             ALIGN_CENTER);
}

bool onResetLine(Point at) { return within(at.x, 0, SCREEN_WIDTH - 1) && within(at.y, RESET_LINE_TOP, SOFT_KEY_TOP - 1); }
