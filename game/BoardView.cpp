// SPDX-License-Identifier: GPL-3.0-or-later
// The board in motion: the deal (the cards fly one per frame from the deck to their columns) and the
// glides at the game's speed.
#include "game/BoardView.h"

#include "game/BoardLayout.h"
#include "game/GameController.h"
#include "gfx/Animation.h"
#include "gfx/CardFace.h"
#include "gfx/TableLayout.h"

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
