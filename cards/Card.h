// SPDX-License-Identifier: GPL-3.0-or-later
// The playing card: rank 0 (ace) to 12 (king), suit 0 spades, 1 hearts, 2 clubs, 3 diamonds, 4 joker.
#pragma once

#include <cstdint>

class BitmapFont;
class CardTheme;
class Surface;

constexpr int32_t SUIT_SPADES = 0;
constexpr int32_t SUIT_HEARTS = 1;
constexpr int32_t SUIT_CLUBS = 2;
constexpr int32_t SUIT_DIAMONDS = 3;
constexpr int32_t SUIT_JOKER = 4;

constexpr int32_t RANK_ACE = 0;
constexpr int32_t RANK_KING = 12;

class CardBase {
public:
    CardBase(int32_t rank, int32_t suit) : rank(rank), suit(suit) {}
    CardBase(const CardBase&) = default;
    CardBase& operator=(const CardBase&) = default;
    virtual ~CardBase() = default;
    // A plain card has no face to draw.
    virtual void draw(Surface& /*surface*/, const CardTheme* /*theme*/, int32_t /*x*/, int32_t /*y*/,
                      int32_t /*rightLimit*/, int32_t /*bottomLimit*/)
    {
    }

    int32_t rank;
    int32_t suit;
    uint8_t faceUp = 1;
    uint8_t highlighted = 0;
};

class Card : public CardBase {
public:
    Card(int32_t rank, int32_t suit, BitmapFont* font) : CardBase(rank, suit), font(font) {}
    // Draws the face; a limit of 0 means the surface's edge. The highlighted flag inverts it.
    void draw(Surface& surface, const CardTheme* theme, int32_t x, int32_t y, int32_t rightLimit,
              int32_t bottomLimit) override;

    BitmapFont* font;
};

inline bool isRed(int32_t suit) { return suit == SUIT_HEARTS || suit == SUIT_DIAMONDS; }
inline bool isBlack(int32_t suit) { return suit == SUIT_SPADES || suit == SUIT_CLUBS; }
// Two cards have the same colour when both are red or both are black; a joker matches neither.
inline bool sameColor(const CardBase& a, const CardBase& b)
{
    return (isRed(a.suit) && isRed(b.suit)) || (isBlack(a.suit) && isBlack(b.suit));
}
