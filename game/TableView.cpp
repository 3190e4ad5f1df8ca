// SPDX-License-Identifier: GPL-3.0-or-later
// The table and its slots: the banner and game number, the free cells, home cells and columns with
// the cursor and the selection, and the positions the moves glide between.
#include <cstdio>

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "gfx/BitmapFont.h"
#include "gfx/CardFace.h"
#include "gfx/Primitives.h"
#include "gfx/TableLayout.h"
#include "gfx/Text.h"

namespace {

bool isDarkTable(Pixel tableColor) { return tableColor == COLOR_NAVY || tableColor == COLOR_BLUE; }

// The outline of a slot that holds no card.
void drawEmptySlot(Surface& surface, const CardTheme& theme, int32_t x, int32_t y)
{
    VWRoundRectangle(surface, x, y, x + CARD_WIDTH - 1, y + CARD_HEIGHT - 1, SLOT_RADIUS, BOX_OUTLINE, theme.slotColor,
                     theme.tableColor);
}

// Draws the card inverted: its highlighted flag is set for this one drawing only.
void drawHighlighted(Surface& surface, Card& card, const CardTheme& theme, int32_t x, int32_t y, int32_t rightLimit,
                     int32_t bottomLimit)
{
    // The flag lives on the card itself, which is shared with the plain drawing, so it must be
    // back to 0 afterwards or the next frame would show the card inverted. While it is set,
    // Card::draw skips the cached face and draws the halo and the black box directly.
    card.highlighted = 1;
    card.draw(surface, &theme, x, y, rightLimit, bottomLimit);
    card.highlighted = 0;
}

// The cursor frame around the slot at (x, y): the sheet's frame as a stencil in the highlight colour.
void drawCursorFrame(FreecellGame& game, Surface& surface, const CardTheme& theme, int32_t x, int32_t y)
{
    game.fillSheetMask(surface, x - CURSOR_FRAME_OFFSET, y - CURSOR_FRAME_OFFSET, CURSOR_FRAME_WIDTH,
                       CURSOR_FRAME_HEIGHT, CURSOR_FRAME_SHEET_X, CURSOR_FRAME_SHEET_Y, theme.highlightColor);
}

// The last element is the top card of the pile. An empty pile gives null, which callers use as
// their test for an empty slot.
Card* lastCard(const GVector<Card*>& pile) { return pile.iSize > 0 ? pile[pile.iSize - 1] : nullptr; }

// A card position of a column, with the bottom limit its cards are cut at.
struct ColumnPlace {
    // Stays false unless the loop over the columns meets the wanted index, so a true value also
    // proves that index is valid for columns[].
    bool known = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t bottomLimit = 0;
};

}  // namespace

void FreecellGame::drawTable(Surface& surface)
{
    const CardTheme& look = *theme();
    // The fill covers the previous frame, so it has to come before everything else on the table.
    // The corners are inclusive, hence the - 1.
    VWRectangle(surface, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BOX_SOLID, look.tableColor, look.tableColor);
    const int32_t bannerSheetX = isDarkTable(look.tableColor) ? DARK_BANNER_SHEET_X : LIGHT_BANNER_SHEET_X;
    drawSheetImage(surface, BANNER_X, BANNER_Y, BANNER_WIDTH, BANNER_HEIGHT, bannerSheetX, BANNER_SHEET_Y);
    drawSheetImage(surface, ORNAMENT_X, ORNAMENT_Y, ORNAMENT_SIZE, ORNAMENT_SIZE, ORNAMENT_SHEET_X, ORNAMENT_SHEET_Y);
    // The ink colour stays set on the font after this call.
    smallFontRef->inkColor = look.textColor;
    std::snprintf(textBuffer, sizeof textBuffer, "Game %d", static_cast<int>(application->controller->gameNumber));
    drawText(*smallFontRef, surface, GAME_NUMBER_RIGHT, GAME_NUMBER_Y, textBuffer, ALIGN_RIGHT);
}

// Draws all the cells, then the cursor, then the selected card, and answers where cell `index`
// stands. An index outside the cells gives (0, 0) and changes nothing in the drawing.
Point FreecellGame::drawFreeCells(Surface& surface, int32_t index)
{
    const CardTheme& look = *theme();
    for (int32_t i = 0; i < FREE_CELL_COUNT; ++i) {
        const int32_t x = FREE_CELL_X + SLOT_PITCH * i;
        // Limits of 0 make Card::draw use the surface's own width and height.
        if (freeCells[i] != nullptr) freeCells[i]->draw(surface, &look, x, CELL_ROW_Y, 0, 0);
        else drawEmptySlot(surface, look, x, CELL_ROW_Y);
    }
    // Row 0 is shared with the home cells: columns below FREE_CELL_COUNT belong here, the
    // following ones to drawHomeCells.
    if (cursorRow == 0 && cursorColumn >= 0 && cursorColumn < FREE_CELL_COUNT) {
        drawCursorFrame(*this, surface, look, FREE_CELL_X + SLOT_PITCH * cursorColumn, CELL_ROW_Y);
    }
    // Drawn after the cursor frame so the inverted card lies on top when both are on one cell. A
    // selected cell that is empty is passed over, as there is no card to invert.
    if (selectionRow == 0 && selectionColumn >= 0 && selectionColumn < FREE_CELL_COUNT &&
        freeCells[selectionColumn] != nullptr) {
        drawHighlighted(surface, *freeCells[selectionColumn], look, FREE_CELL_X + SLOT_PITCH * selectionColumn,
                        CELL_ROW_Y, 0, 0);
    }
    if (index < 0 || index >= FREE_CELL_COUNT) return Point(0, 0);
    return Point(FREE_CELL_X + SLOT_PITCH * index, CELL_ROW_Y);
}

Point FreecellGame::drawHomeCells(Surface& surface, int32_t index)
{
    const CardTheme& look = *theme();
    for (int32_t i = 0; i < HOME_CELL_COUNT; ++i) {
        const int32_t x = HOME_CELL_X + SLOT_PITCH * i;
        // Only the top card of a home pile is drawn, since the cards below it would be hidden
        // completely.
        if (Card* top = lastCard(homeCells[i])) top->draw(surface, &look, x, CELL_ROW_Y, 0, 0);
        else drawEmptySlot(surface, look, x, CELL_ROW_Y);
    }
    // Home cells continue the numbering of row 0, so cursor column FREE_CELL_COUNT is home cell 0.
    if (cursorRow == 0 && cursorColumn >= FREE_CELL_COUNT && cursorColumn < FREE_CELL_COUNT + HOME_CELL_COUNT) {
        drawCursorFrame(*this, surface, look, HOME_CELL_X + SLOT_PITCH * (cursorColumn - FREE_CELL_COUNT), CELL_ROW_Y);
    }
    if (index < 0 || index >= HOME_CELL_COUNT) return Point(0, 0);
    return Point(HOME_CELL_X + SLOT_PITCH * index, CELL_ROW_Y);
}

Point FreecellGame::drawColumns(Surface& surface, int32_t index)
{
    const CardTheme& look = *theme();
    Point answer(0, 0);
    ColumnPlace cursor;
    ColumnPlace selection;
    for (int32_t i = 0; i < COLUMN_COUNT; ++i) {
        const GVector<Card*>& column = columns[i];
        const int32_t x = COLUMN_X + SLOT_PITCH * i;
        const int32_t n = column.iSize;
        const int32_t spacing = columnSpacing(n, i < LEFT_COLUMN_COUNT);
        const int32_t bottomLimit = columnBottom(i);
        if (n > 0) {
            for (int32_t j = 0; j < n; ++j) {
                const int32_t y = COLUMN_Y + j * spacing;
                // If the next card fits above the bottom limit, only the rows it leaves visible
                // are needed: with a spacing of 12, 14 rows are copied. The two extra rows show
                // through beside the next card's rounded corners. The last card, or one whose
                // successor is cut off, takes the full drawing below.
                if (j + 1 < n && y + spacing + CARD_HEIGHT <= bottomLimit) {
                    // The next card lies whole over this one from its third row on.
                    drawCoveredCard(*column[j], surface, &look, x, y, spacing + 2, COLUMN_RIGHT_LIMIT, bottomLimit);
                } else {
                    column[j]->draw(surface, &look, x, y, COLUMN_RIGHT_LIMIT, bottomLimit);
                }
            }
        } else {
            drawEmptySlot(surface, look, x, COLUMN_Y);
        }
        // The place just after the last card, at the present spacing: three cards spaced 12 apart
        // start at offsets 0, 12 and 24, and the answer is offset 36. For an empty column it is
        // the slot itself.
        if (i == index) answer = Point(x, COLUMN_Y + spacing * n);
        const int32_t lastY = n > 0 ? COLUMN_Y + spacing * (n - 1) : COLUMN_Y;
        // Only noted here and drawn after the loop, so that no later column paints over the halo.
        if (cursorRow == 1 && i == cursorColumn) cursor = ColumnPlace{true, x, lastY, bottomLimit};
        if (selectionRow == 1 && i == selectionColumn) selection = ColumnPlace{true, x, lastY, bottomLimit};
    }

    if (cursor.known) {
        if (Card* card = lastCard(columns[cursorColumn])) {
            // The plain drawing over the highlighted one leaves only its halo, as a ring.
            drawHighlighted(surface, *card, look, cursor.x, cursor.y, COLUMN_RIGHT_LIMIT, cursor.bottomLimit);
            card->draw(surface, &look, cursor.x, cursor.y, COLUMN_RIGHT_LIMIT, cursor.bottomLimit);
        } else {
            drawCursorFrame(*this, surface, look, cursor.x, cursor.y);
        }
    }
    // Comes after the cursor, so when both are on the same column the card ends up inverted.
    // Without a plain drawing on top, the whole face stays inverted and not just the ring.
    if (selection.known) {
        if (Card* card = lastCard(columns[selectionColumn])) {
            drawHighlighted(surface, *card, look, selection.x, selection.y, COLUMN_RIGHT_LIMIT, selection.bottomLimit);
        }
    }
    return answer;
}
