// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading moves in the standard notation.
#include "assist/Notation.h"

namespace assist {

namespace {

using rules::MoveKind;
using rules::PlaceKind;

PlaceKind sourceKind(MoveKind kind)
{
    // The kinds not named here leave from a column.
    return kind == MoveKind::FreeCellToColumn || kind == MoveKind::FreeCellToHomeCell ? PlaceKind::FreeCell
                                                                                      : PlaceKind::Column;
}

PlaceKind destinationKind(MoveKind kind)
{
    switch (kind) {
        case MoveKind::ColumnToFreeCell: return PlaceKind::FreeCell;
        case MoveKind::FreeCellToHomeCell:
        case MoveKind::ColumnToHomeCell: return PlaceKind::HomeCell;
        case MoveKind::ColumnToColumn:
        case MoveKind::FreeCellToColumn: break;
    }
    return PlaceKind::Column;
}

// A place named by one character; the home cells all answer to h (index -1 until a card picks one).
std::optional<rules::Place> parsePlace(char c)
{
    // Characters become indexes from 0, so 3 is column index 2 and a is cell index 0. Capitals, 0
    // and 9 name no place.
    if (c >= '1' && c <= '8') return rules::Place{PlaceKind::Column, c - '1'};
    if (c >= 'a' && c <= 'd') return rules::Place{PlaceKind::FreeCell, c - 'a'};
    if (c == 'h') return rules::Place{PlaceKind::HomeCell, -1};
    return std::nullopt;
}

// Pairs that are no move of this game end here: from one free cell to another, and anything that
// leaves a home cell.
std::optional<MoveKind> kindBetween(PlaceKind from, PlaceKind to)
{
    if (from == PlaceKind::Column && to == PlaceKind::FreeCell) return MoveKind::ColumnToFreeCell;
    if (from == PlaceKind::Column && to == PlaceKind::Column) return MoveKind::ColumnToColumn;
    if (from == PlaceKind::Column && to == PlaceKind::HomeCell) return MoveKind::ColumnToHomeCell;
    if (from == PlaceKind::FreeCell && to == PlaceKind::Column) return MoveKind::FreeCellToColumn;
    if (from == PlaceKind::FreeCell && to == PlaceKind::HomeCell) return MoveKind::FreeCellToHomeCell;
    return std::nullopt;
}

}  // namespace

// The index is not checked: it must be 0 to 7 for a column and 0 to 3 for a free cell. For a home
// cell it is dropped, so the text does not tell which one was meant.
std::string placeNotation(PlaceKind kind, int32_t index)
{
    switch (kind) {
        case PlaceKind::Column: return std::string(1, static_cast<char>('1' + index));
        case PlaceKind::FreeCell: return std::string(1, static_cast<char>('a' + index));
        case PlaceKind::HomeCell: break;
    }
    return "h";
}

std::string fromNotation(const rules::PlayerMove& move) { return placeNotation(sourceKind(move.kind), move.from); }
std::string toNotation(const rules::PlayerMove& move) { return placeNotation(destinationKind(move.kind), move.to); }
// Two characters, with the number of cards left out: a move from column index 2 to cell index 0 is
// 3a.
std::string moveNotation(const rules::PlayerMove& move) { return fromNotation(move) + toNotation(move); }

std::optional<rules::PlayerMove> parseMoveNotation(const rules::Table& table, std::string_view text)
{
    // Exactly two characters are taken, so a space or a line end around the move makes it
    // unreadable.
    if (text.size() != 2) return std::nullopt;
    std::optional<rules::Place> from = parsePlace(text[0]);
    std::optional<rules::Place> to = parsePlace(text[1]);
    if (!from || !to) return std::nullopt;
    std::optional<MoveKind> kind = kindBetween(from->kind, to->kind);
    if (!kind) return std::nullopt;
    int32_t destination = to->index;
    // The h gave an index of -1, which has to be replaced before the rules are asked. The card at
    // the source picks the home cell, so an empty source has no answer. The source cannot be a
    // home cell itself here, as kindBetween has already turned that down.
    if (to->kind == PlaceKind::HomeCell) {
        rules::CardCode card = rules::cardAt(table, *from);
        if (card == rules::NO_CARD) return std::nullopt;
        destination = rules::homeCellFor(table, card);
    }
    // The text gives the two places alone; the rules decide whether the move stands and how many
    // cards a column move carries.
    return rules::allowedMove(table, *kind, from->index, destination);
}

}  // namespace assist
