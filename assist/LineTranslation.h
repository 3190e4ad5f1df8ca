// SPDX-License-Identifier: GPL-3.0-or-later
// The library's single-card line made this game's: each of its moves replayed as the move of this
// game that carries the same card to the same place (a card alone onto an empty column, which this
// game would send with the run above it, goes there through an empty free cell), skipping the moves
// of cards the automatic play has already sent home.
#pragma once

#include <vector>

#include "assist/LibrarySolver.h"
#include "assist/Line.h"

namespace assist {

struct Translation {
    Line line;              // this game's moves, as far as the library's line could be followed
    rules::Table reached;   // the table after them
    bool complete = false;  // the whole library line was followed (then every card is home)
    size_t followed = 0;    // how many of the library's moves were
};

Translation translateLibraryLine(const rules::Table& start, bool autoplay, const std::vector<LibraryMove>& moves);

}  // namespace assist
