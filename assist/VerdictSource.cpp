// SPDX-License-Identifier: GPL-3.0-or-later
// Verdicts judged when asked for.
#include "assist/VerdictSource.h"

namespace assist {

// Keeps the last game handed over and judges it on the first request, then repeats that answer
// until a game differing in table, moves, automatic play, dealt flag or number clears it.
bool sameGame(const rules::PlayedGame& a, const rules::PlayedGame& b)
{
    return a.table == b.table && a.moves == b.moves && a.autoplay == b.autoplay && a.dealt == b.dealt &&
           a.gameNumber == b.gameNumber;
}

void VerdictOnRequest::submit(const rules::PlayedGame& game)
{
    if (latest && sameGame(*latest, game)) return;
    latest = game;
    judged.reset();
}

std::optional<GameVerdict> VerdictOnRequest::verdict()
{
    if (!latest) return std::nullopt;
    if (!judged) judged = judge.judge(*latest);
    return judged;
}

}  // namespace assist
