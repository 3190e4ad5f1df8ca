// SPDX-License-Identifier: GPL-3.0-or-later
// Our own search on the exact rules of this game: best-first over the moves the rules allow, and
// over a few moves of several cards at once (the cards above a card moved away so that it goes home
// or onto a column that takes it), with the automatic play after each move when it is on,
// remembering every position seen (free cells and columns in any order count as one).
#pragma once

#include <atomic>
#include <vector>

#include "assist/Verdict.h"

namespace assist {

// How a search weighs positions and which moves it tries. The weights were chosen on deals 1 to 1000.
struct SearchStyle {
    // The score of a position (lower is nearer a win), in sixteenths: cards still out, cards lying over
    // a lower card of their column, cards lying over the next card of each home pile, taken free cells,
    // and empty columns counted against it.
    int32_t out = 3;
    int32_t covering = 1;
    int32_t overNext = 1;
    int32_t cells = 5;
    int32_t emptyColumns = 8;
    // Sixteenths of a score point each move already made costs: the search goes wide more than deep,
    // and its lines come out shorter.
    int32_t depth = 10;
    // Sixteenths taken off the score of a position a move of several cards reached.
    int32_t severalCards = 48;
    // Part of a run moved from one column to another only where the card it uncovers goes home: the
    // rest of these moves rarely lead anywhere, but without them running out of positions proves nothing.
    bool pruneRunSplits = true;
    // A single card into a free cell as a move of its own; without, only as a card above another that
    // is moved away.
    bool cellMoves = false;
    // The most cards above a card that is dug out to go onto a column.
    int32_t deepestUnderCard = 2;
};

// Winnable with its line, lost when every position reachable was seen, unknown at a limit (or when
// cancel became true). The guided style first, then, if it ran out of positions, a search that tries
// every move, whose running out of positions proves the game lost.
// With moves given, a winnable answer's line is left empty and its moves (the player's; the automatic
// play after each makes the rest) are put there instead.
Answer searchOwn(const rules::Table& start, bool autoplay, const SearchLimits& limits,
                 const std::atomic<bool>* cancel = nullptr, std::vector<rules::PlayerMove>* moves = nullptr);

// One search of the style; lost only when the style tries every move.
Answer searchOwnStyled(const rules::Table& start, bool autoplay, const SearchLimits& limits, const SearchStyle& style,
                       const std::atomic<bool>* cancel = nullptr);

}  // namespace assist
