// SPDX-License-Identifier: GPL-3.0-or-later
// The board of the play screens, the deal (the cards fly one per frame from the deck to their columns)
// and the glides at the board's speed.
#include "game/BoardView.h"

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "gfx/Animation.h"
#include "gfx/CardFace.h"
#include "gfx/TableLayout.h"

int32_t dealtCount = 0;

void animateCard(Surface& surface, Card* card, Point from, Point to, int32_t steps)
{
    if (card == nullptr) return;
    FreecellGame& game = board();
    if (game.animationSteps() == 0) return;
    glideCard(surface, *card, game.theme(), from, to, steps, game.markTime);
}

void waitForFrame() { waitForStep(board().markTime); }

namespace {

constexpr int32_t kDeckSize = 52;
// The deal's flights are short: a fraction of a move's steps, at least one.
constexpr int32_t kDealStepDivisor = 8;

// The k-th dealt card: the deal put it in column k mod 8 at position k div 8. Null if it is not there.
Card* dealtCard(FreecellGame& game, int32_t k)
{
    const GVector<Card*>& column = game.columns[k % COLUMN_COUNT];
    const int32_t position = k / COLUMN_COUNT;
    return position < column.iSize ? column[position] : nullptr;
}

Point dealtPlace(int32_t k, int32_t drop)
{
    return Point(COLUMN_X + SLOT_PITCH * (k % COLUMN_COUNT), COLUMN_Y + drop + DEAL_ROW_STEP * (k / COLUMN_COUNT));
}

}  // namespace

void FreecellGame::drawBoard(Surface& surface)
{
    drawTable(surface);
    drawFreeCells(surface, -1);
    drawHomeCells(surface, -1);
    drawColumns(surface, -1);
}

int32_t FreecellGame::drawDeal(Surface& surface, bool restart)
{
    if (restart) dealtCount = 0;
    if (dealtCount >= kDeckSize) {
        application->controller->screenState = Playing;
        return dealtCount;
    }
    drawTable(surface);
    theme()->drawBack(surface, DECK_X, DECK_Y, false);
    drawFreeCells(surface, -1);
    drawHomeCells(surface, -1);
    for (int32_t i = 0; i < dealtCount; ++i) {
        const Point place = dealtPlace(i, 0);
        Card* card = dealtCard(*this, i);
        if (card == nullptr) continue;
        // The card a row further down the same column, drawn later in this loop, covers most of it.
        const bool covered = i + COLUMN_COUNT < dealtCount && dealtCard(*this, i + COLUMN_COUNT) != nullptr;
        if (covered) drawCoveredCard(*card, surface, theme(), place.x, place.y, DEAL_ROW_STEP + 2, 0, 0);
        else card->draw(surface, theme(), place.x, place.y, 0, 0);
    }
    animateCard(surface, dealtCard(*this, dealtCount), Point(DECK_X, DECK_Y), dealtPlace(dealtCount, DEAL_LANDING_DROP),
                animationSteps() / kDealStepDivisor + 1);
    return ++dealtCount;
}
