// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying a move out on the board as the rules on the table value say, and taking it back.
#include "game/Move.h"

#include "game/Application.h"
#include "game/BoardTable.h"
#include "game/CardSlots.h"
#include "game/FreecellGame.h"
#include "game/MoveFeedback.h"

using rules::MoveKind;
using rules::Verdict;

rules::PlayerMove Move::recorded() const
{
    return rules::PlayerMove{kind, static_cast<int8_t>(from), static_cast<int8_t>(to), static_cast<int8_t>(count)};
}

bool Move::execute()
{
    FreecellGame& game = *application->game;
    const rules::Table table = rules::tableOf(game);
    const rules::MoveCheck check = rules::checkMove(table, kind, from, to);
    count = check.count;
    if (check.verdict == Verdict::NeedsRoom) {
        application->feedback().showCapacityBox(game, check.capacity, check.count);
        game.selectionRow = -1;
        return false;
    }
    if (check.verdict != Verdict::Allowed) return false;

    const rules::PlayerMove move = recorded();
    game.selectionRow = -1;
    placeCursorOn(game, rules::transferOf(move).to);
    // A run's cards travel at twice the speed of a single card.
    const int32_t steps = kind == MoveKind::ColumnToColumn ? game.animationSteps() / 2 : game.animationSteps();
    for (const rules::CardStep& step : rules::moveRoute(table, move)) carryCard(game, step.from, step.to, steps);
    return true;
}

bool Move::undo()
{
    FreecellGame& game = *application->game;
    const rules::CardTransfer back = rules::transferBack(recorded());
    transferCards(game, back);
    placeCursorOn(game, back.to);
    return true;
}
