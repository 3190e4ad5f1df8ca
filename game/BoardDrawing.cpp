// SPDX-License-Identifier: GPL-3.0-or-later
// The board of the game as the layout puts it: the banner and game number, the free cells, home cells
// and columns with the cursor and the selection, the deal (the cards fly one a frame from the deck to
// their columns) and the glides at the game's speed.
#include "game/BoardDrawing.h"

#include <array>
#include <cstdio>

#include "game/BoardLayout.h"
#include "game/GameController.h"
#include "gfx/Animation.h"
#include "gfx/BitmapFont.h"
#include "gfx/CardFace.h"
#include "gfx/Primitives.h"
#include "gfx/TableLayout.h"
#include "gfx/Text.h"

using rules::CardCode;
using rules::NO_CARD;

namespace {

bool isDarkTable(Pixel tableColor) { return tableColor == COLOR_NAVY || tableColor == COLOR_BLUE; }

// The outline of a slot that holds no card.
void drawEmptySlot(Surface& surface, const CardTheme& theme, CardBox at)
{
    VWRoundRectangle(surface, at.x, at.y, at.x + CARD_WIDTH - 1, at.y + CARD_HEIGHT - 1, SLOT_RADIUS, BOX_OUTLINE,
                     theme.slotColor, theme.tableColor);
}

// Draws the card inverted: its highlighted flag is set for this one drawing only.
void drawHighlighted(Surface& surface, Card& card, const CardTheme& theme, CardBox at, int32_t rightLimit,
                     int32_t bottomLimit)
{
    card.highlighted = 1;
    card.draw(surface, &theme, at.x, at.y, rightLimit, bottomLimit);
    card.highlighted = 0;
}

// The cursor frame around the slot: the sheet's frame as a stencil in the highlight colour.
void drawCursorFrame(const BoardView& view, Surface& surface, const CardTheme& theme, CardBox at)
{
    view.fillSheetMask(surface, at.x - CURSOR_FRAME_OFFSET, at.y - CURSOR_FRAME_OFFSET, CURSOR_FRAME_WIDTH,
                       CURSOR_FRAME_HEIGHT, CURSOR_FRAME_SHEET_X, CURSOR_FRAME_SHEET_Y, theme.highlightColor);
}

// A row of cells: each card or its empty slot.
template <size_t N, typename BoxOf>
void drawCellRow(BoardView& view, Surface& surface, const CardTheme& look, const std::array<CardCode, N>& cards,
                 BoxOf boxOf)
{
    for (size_t i = 0; i < N; ++i) {
        const CardBox at = boxOf(static_cast<int32_t>(i));
        if (cards[i] != NO_CARD) view.face(cards[i]).draw(surface, &look, at.x, at.y, 0, 0);
        else drawEmptySlot(surface, look, at);
    }
}

void drawFreeCells(GameController& game, Surface& surface, const BoardLayout& layout)
{
    BoardView& view = game.view;
    const CardTheme& look = *view.theme();
    const rules::GameState& state = game.state;
    drawCellRow(view, surface, look, state.table.freeCells, [&](int32_t i) { return layout.freeCell(i); });
    if (rules::onFreeCell(state.cursor) && state.cursor.column >= 0) {
        drawCursorFrame(view, surface, look, layout.freeCell(state.cursor.column));
    }
    const int32_t selected = state.selection.column;
    if (state.selection.row == rules::kTopRow && selected >= 0 && selected < rules::kFreeCells &&
        state.table.freeCells[static_cast<size_t>(selected)] != NO_CARD) {
        drawHighlighted(surface, view.face(state.table.freeCells[static_cast<size_t>(selected)]), look,
                        layout.freeCell(selected), 0, 0);
    }
}

void drawHomeCells(GameController& game, Surface& surface, const BoardLayout& layout)
{
    BoardView& view = game.view;
    const CardTheme& look = *view.theme();
    const rules::GameState& state = game.state;
    drawCellRow(view, surface, look, state.table.homeCells, [&](int32_t i) { return layout.homeCell(i); });
    if (rules::onHomeCell(state.cursor) && state.cursor.column < rules::kCursorColumns) {
        drawCursorFrame(view, surface, look, layout.homeCell(state.cursor.column - rules::kFreeCells));
    }
}

void drawColumn(BoardView& view, Surface& surface, const CardTheme& look, const rules::Column& column,
                const BoardLayout& layout, int32_t i)
{
    const int32_t n = column.size;
    const int32_t spacing = layout.spacing(i);
    const int32_t bottomLimit = BoardLayout::columnBottom(i);
    if (n == 0) {
        drawEmptySlot(surface, look, layout.columnCard(i, 0));
        return;
    }
    for (int32_t j = 0; j < n; ++j) {
        const CardBox at = layout.columnCard(i, j);
        Card& card = view.face(column.cards[static_cast<size_t>(j)]);
        if (j + 1 < n && at.y + spacing + CARD_HEIGHT <= bottomLimit) {
            // The next card lies whole over this one from its third row on.
            drawCoveredCard(card, surface, &look, at.x, at.y, spacing + 2, COLUMN_RIGHT_LIMIT, bottomLimit);
        } else {
            card.draw(surface, &look, at.x, at.y, COLUMN_RIGHT_LIMIT, bottomLimit);
        }
    }
}

void drawColumns(GameController& game, Surface& surface, const BoardLayout& layout)
{
    BoardView& view = game.view;
    const CardTheme& look = *view.theme();
    const rules::GameState& state = game.state;
    for (int32_t i = 0; i < rules::kColumns; ++i) {
        drawColumn(view, surface, look, state.table.columns[static_cast<size_t>(i)], layout, i);
    }

    const int32_t cursor = state.cursor.column;
    if (rules::onColumn(state.cursor) && cursor >= 0 && cursor < rules::kColumns) {
        const CardBox at = layout.exposedCard(cursor);
        const int32_t bottomLimit = BoardLayout::columnBottom(cursor);
        const CardCode card = state.table.columns[static_cast<size_t>(cursor)].exposed();
        if (card != NO_CARD) {
            // The plain drawing over the highlighted one leaves only its halo, as a ring.
            drawHighlighted(surface, view.face(card), look, at, COLUMN_RIGHT_LIMIT, bottomLimit);
            view.face(card).draw(surface, &look, at.x, at.y, COLUMN_RIGHT_LIMIT, bottomLimit);
        } else {
            drawCursorFrame(view, surface, look, at);
        }
    }
    const int32_t selected = state.selection.column;
    if (state.selection.row == rules::kColumnRow && selected >= 0 && selected < rules::kColumns) {
        const CardCode card = state.table.columns[static_cast<size_t>(selected)].exposed();
        if (card != NO_CARD) {
            drawHighlighted(surface, view.face(card), look, layout.exposedCard(selected), COLUMN_RIGHT_LIMIT,
                            BoardLayout::columnBottom(selected));
        }
    }
}

}  // namespace

void drawTable(GameController& game, Surface& surface)
{
    BoardView& view = game.view;
    const CardTheme& look = *view.theme();
    VWRectangle(surface, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BOX_SOLID, look.tableColor, look.tableColor);
    const int32_t bannerSheetX = isDarkTable(look.tableColor) ? DARK_BANNER_SHEET_X : LIGHT_BANNER_SHEET_X;
    view.drawSheetImage(surface, BANNER_X, BANNER_Y, BANNER_WIDTH, BANNER_HEIGHT, bannerSheetX, BANNER_SHEET_Y);
    view.drawSheetImage(surface, ORNAMENT_X, ORNAMENT_Y, ORNAMENT_SIZE, ORNAMENT_SIZE, ORNAMENT_SHEET_X, ORNAMENT_SHEET_Y);
    view.smallFontRef->inkColor = look.textColor;
    char text[200];
    std::snprintf(text, sizeof text, "Game %d", static_cast<int>(game.state.gameNumber));
    drawText(*view.smallFontRef, surface, GAME_NUMBER_RIGHT, GAME_NUMBER_Y, text, ALIGN_RIGHT);
}

void drawCells(GameController& game, Surface& surface)
{
    const BoardLayout layout(game.state.table);
    drawFreeCells(game, surface, layout);
    drawHomeCells(game, surface, layout);
}

void drawColumns(GameController& game, Surface& surface) { drawColumns(game, surface, BoardLayout(game.state.table)); }

void drawBoard(GameController& game, Surface& surface)
{
    const BoardLayout layout(game.state.table);
    drawTable(game, surface);
    drawFreeCells(game, surface, layout);
    drawHomeCells(game, surface, layout);
    drawColumns(game, surface, layout);
}

namespace {

// The deal's flights are short: a fraction of a move's steps, at least one.
constexpr int32_t kDealStepDivisor = 8;

// The k-th dealt card: the deal put it in column k mod 8 at depth k div 8. NO_CARD if it is not there.
rules::CardCode dealtCard(const rules::Table& table, int32_t k)
{
    const rules::Column& column = table.columns[static_cast<size_t>(k % rules::kColumns)];
    const int32_t depth = k / rules::kColumns;
    return depth < column.size ? column.cards[static_cast<size_t>(depth)] : rules::NO_CARD;
}

}  // namespace

void animateCard(GameController& game, Surface& surface, Card* card, Point from, Point to, int32_t steps)
{
    if (card == nullptr || game.animationSteps() == 0) return;
    glideCard(surface, *card, game.view.theme(), from, to, steps, game.view.markTime);
}

void waitForFrame(GameController& game) { waitForStep(game.view.markTime); }

int32_t drawDeal(GameController& game, Surface& surface, bool restart)
{
    BoardView& view = game.view;
    int32_t& dealt = view.dealtCount;
    if (restart) dealt = 0;
    if (dealt >= rules::kDeckSize) {
        game.screenState = Playing;
        return dealt;
    }
    const rules::Table& table = game.state.table;
    drawTable(game, surface);
    view.theme()->drawBack(surface, DECK_X, DECK_Y, false);
    drawCells(game, surface);
    for (int32_t i = 0; i < dealt; ++i) {
        const CardBox place = BoardLayout::dealtCard(i, 0);
        const rules::CardCode card = dealtCard(table, i);
        if (card == rules::NO_CARD) continue;
        // The card a row further down the same column, drawn later in this loop, covers most of it.
        const bool covered = i + rules::kColumns < dealt && dealtCard(table, i + rules::kColumns) != rules::NO_CARD;
        if (covered) drawCoveredCard(view.face(card), surface, view.theme(), place.x, place.y, DEAL_ROW_STEP + 2, 0, 0);
        else view.face(card).draw(surface, view.theme(), place.x, place.y, 0, 0);
    }
    const rules::CardCode flying = dealtCard(table, dealt);
    animateCard(game, surface, flying != rules::NO_CARD ? &view.face(flying) : nullptr, Point(DECK_X, DECK_Y),
                BoardLayout::dealtCard(dealt, DEAL_LANDING_DROP).topLeft(), game.animationSteps() / kDealStepDivisor + 1);
    return ++dealt;
}
