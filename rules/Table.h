// SPDX-License-Identifier: GPL-3.0-or-later
// The table as a plain value: eight columns, four free cells and four home cells of card codes, that
// can be copied and tried move by move without drawing, sound, waiting or message boxes.
#pragma once

#include <array>
#include <cstdint>

namespace rules {

constexpr int32_t kFreeCells = 4;
constexpr int32_t kHomeCells = 4;
constexpr int32_t kColumns = 8;
constexpr int32_t kDeckSize = 52;
constexpr int32_t kPileSizeWhenWon = 13;

// A card as one byte: 0 is no card, otherwise 1 + suit * 13 + rank (rank 0 the ace to 12 the king;
// suits 0 spades, 1 hearts, 2 clubs, 3 diamonds).
using CardCode = uint8_t;
constexpr CardCode NO_CARD = 0;

constexpr CardCode cardCode(int32_t rank, int32_t suit) { return static_cast<CardCode>(1 + suit * 13 + rank); }
constexpr int32_t rankOf(CardCode card) { return (card - 1) % 13; }
constexpr int32_t suitOf(CardCode card) { return (card - 1) / 13; }
constexpr bool isRedCard(CardCode card) { return suitOf(card) == 1 || suitOf(card) == 3; }
constexpr bool isValidCard(CardCode card) { return card >= 1 && card <= kDeckSize; }

// A column's cards from the top of the table (index 0) to the exposed card (index size - 1).
struct Column {
    std::array<CardCode, kDeckSize> cards{};
    uint8_t size = 0;

    bool empty() const { return size == 0; }
    CardCode exposed() const { return size > 0 ? cards[size - 1] : NO_CARD; }
    void push(CardCode card) { cards[size++] = card; }
    CardCode pop() { return cards[--size]; }
    bool operator==(const Column& other) const;
    bool operator!=(const Column& other) const { return !(*this == other); }
};

// A home cell is built from the ace up in one suit, so its top card tells the whole pile.
struct Table {
    std::array<Column, kColumns> columns{};
    std::array<CardCode, kFreeCells> freeCells{};
    std::array<CardCode, kHomeCells> homeCells{};  // the top card, NO_CARD when empty

    bool operator==(const Table& other) const
    {
        return columns == other.columns && freeCells == other.freeCells && homeCells == other.homeCells;
    }
    bool operator!=(const Table& other) const { return !(*this == other); }
};

// How many cards a home cell holds.
constexpr int32_t pileSize(CardCode top) { return top == NO_CARD ? 0 : rankOf(top) + 1; }

}  // namespace rules
