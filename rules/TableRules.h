// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game on the table value: the five kinds of player move with their legality and
// effect, the run and capacity rules of the multi-card move and its card-by-card route, the safety
// rule and the steps of automatic play. Functions without side effects beyond the table they are given.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Table.h"

namespace rules {

enum class MoveKind : uint8_t { ColumnToFreeCell, ColumnToColumn, FreeCellToColumn, FreeCellToHomeCell, ColumnToHomeCell };

// A move as the game records it: from a column 0-7 or free cell 0-3 to a free cell, column or home
// cell; count is the number of cards a column-to-column move carries (1 for every other kind).
struct PlayerMove {
    MoveKind kind;
    int8_t from;
    int8_t to;
    int8_t count = 1;

    bool operator==(const PlayerMove& other) const
    {
        return kind == other.kind && from == other.from && to == other.to && count == other.count;
    }
    bool operator!=(const PlayerMove& other) const { return !(*this == other); }
};

enum class PlaceKind : uint8_t { FreeCell, HomeCell, Column };

// One of the table's places: a free cell, a home cell or a column, by its index.
struct Place {
    PlaceKind kind;
    int32_t index;
    bool operator==(const Place& other) const { return kind == other.kind && index == other.index; }
};

inline Place freeCellPlace(int32_t index) { return Place{PlaceKind::FreeCell, index}; }
inline Place homeCellPlace(int32_t index) { return Place{PlaceKind::HomeCell, index}; }
inline Place columnPlace(int32_t index) { return Place{PlaceKind::Column, index}; }

// One card carried from one place to another: what every move is made of.
struct CardStep {
    Place from;
    Place to;
};

// What a move does as a whole: count cards leave the end of one place and land on another in their
// order (a single card for every kind but the run between columns).
struct CardTransfer {
    Place from;
    Place to;
    int32_t count = 1;
};

// What the rules say of a move asked for on the table.
enum class Verdict : uint8_t {
    Refused,      // not allowed; nothing is said
    NeedsRoom,    // a run onto a column that holds cards is longer than the room to carry it
    Allowed,
};

struct MoveCheck {
    Verdict verdict = Verdict::Refused;
    int32_t count = 1;     // cards the move carries (a run onto an empty column is cut to the room)
    int32_t capacity = 0;  // room to carry a run: (empty free cells + 1) x (empty columns + 1)
};

// --- single cards ---
bool differentColors(CardCode a, CardCode b);
// Any card onto an empty column; else one of the other colour and one rank lower than the exposed one.
bool fitsOnColumn(CardCode card, const Column& column);
// An ace onto an empty home cell; else the next card of the top card's suit.
bool fitsOnHomeCell(CardCode card, CardCode homeTop);
// The home cell that takes the card (the first that fits), or -1.
int32_t homeCellFor(const Table& table, CardCode card);
// Whether some home cell's top card has the suit and at least the rank.
bool homeReaches(const Table& table, int32_t suit, int32_t rank);
// Aces and twos always; a higher card once both home piles of the other colour reach the rank below.
bool safeToSendHome(const Table& table, CardCode card);
// The card showing at a place (a column's exposed card, a home cell's top card), or NO_CARD.
CardCode cardAt(const Table& table, Place place);
// Takes the showing card off the place; NO_CARD when it is empty.
CardCode takeCard(Table& table, Place place);
// Lays the card on the place: into the free cell, on the end of the column or the top of the pile.
void putCard(Table& table, Place place, CardCode card);
// The first empty free cell, or -1.
int32_t firstEmptyFreeCell(const Table& table);

// --- counts ---
int32_t emptyFreeCellCount(const Table& table);
// Empty columns other than the one left out (-1 leaves none out).
int32_t emptyColumnCount(const Table& table, int32_t leaveOut);
// (empty free cells + 1) x (empty columns other than the destination + 1).
int32_t moveCapacity(const Table& table, int32_t toColumn);
// Whether the cards of a column from `depth` to its end lie in one run, each one rank lower than the
// card it covers and of the other colour.
bool runFrom(const Column& column, int32_t depth);
// The number of cards the run rule carries from one column onto another, before the room is
// counted; 0 when nothing of the run may go there.
int32_t runLengthToMove(const Table& table, int32_t fromColumn, int32_t toColumn);

// --- moves ---
// The rules' answer for a move of the kind between the two places.
MoveCheck checkMove(const Table& table, MoveKind kind, int32_t from, int32_t to);
// The move as it would be recorded, when the rules allow it.
std::optional<PlayerMove> allowedMove(const Table& table, MoveKind kind, int32_t from, int32_t to);
// The cards an allowed move carries, from where to where.
CardTransfer transferOf(const PlayerMove& move);
// The same cards carried back: what undoing the move does.
CardTransfer transferBack(const PlayerMove& move);
// Carries the cards over: no more than the place holds go.
void applyTransfer(Table& table, const CardTransfer& transfer);
// Carries out an allowed move (its count cards for a column-to-column move).
void applyMove(Table& table, const PlayerMove& move);
// Takes back the move that was the last one applied.
void undoMove(Table& table, const PlayerMove& move);
// The single-card steps of an allowed move in the order the cards travel; for a run between columns,
// through the empty free cells and columns as the game carries it.
std::vector<CardStep> moveRoute(const Table& table, const PlayerMove& move);
// Every move the player can make on the table (each free cell and home cell as its own destination).
std::vector<PlayerMove> legalMoves(const Table& table);

// --- automatic play and the end ---
// The next card that automatic play sends home: the first safe one of the columns 0 to 7, then of
// the free cells 0 to 3; nothing when there is none.
std::optional<PlayerMove> nextAutoplayMove(const Table& table);
// Sends safe cards home until none is left, answering the moves in the order they were made.
std::vector<PlayerMove> runAutoplay(Table& table);
// All four home cells hold thirteen cards.
bool isWon(const Table& table);

}  // namespace rules
