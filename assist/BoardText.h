// SPDX-License-Identifier: GPL-3.0-or-later
// The table as the board text that solvers and board files share: a "Foundations:" line (the top
// rank of each suit's pile, H-5 C-0 D-A S-2), a "Freecells:" line (cards or -), then one line a column
// from the card at the top of the table to the exposed one, each line optionally opened by ":".
#pragma once

#include <optional>
#include <string>

#include "rules/Table.h"

namespace assist {

std::string boardText(const rules::Table& table);

// A board file read: the table, or the first fault found, naming the line where there is one.
struct BoardReading {
    std::optional<rules::Table> table;
    std::string fault;
};

// Reads a board text. Both heading lines may be left out (nothing home, no free cell taken); blank
// lines and lines opened by # are skipped; the 52 cards must each be there once.
BoardReading readBoardText(const std::string& text);

// Text of a file as a fault shows it: control bytes (and, unless kept, bytes outside printable ASCII)
// as \xNN, so that neither a NUL cuts the message short nor a control byte reaches the terminal.
std::string escapedForMessage(const std::string& text, bool keepNonAscii);

}  // namespace assist
