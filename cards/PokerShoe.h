// SPDX-License-Identifier: GPL-3.0-or-later
// The shoe: one or more decks dealt as one, shuffled by the seeded riffle shuffle of the rules.
#pragma once

#include <cstdint>

#include "cards/CardPile.h"
#include "lib/GVector.h"

class PokerShoe {
public:
    // The faces of its cards are labelled in the font given (none: no labels).
    explicit PokerShoe(int32_t deckCount, BitmapFont* faceFont = nullptr);
    PokerShoe(const PokerShoe&) = delete;
    PokerShoe& operator=(const PokerShoe&) = delete;
    virtual ~PokerShoe() = default;

    // Restores the unshuffled order, seeds the shared generator and shuffles as the deal does; one seed,
    // one order.
    void shuffle(uint32_t seed);
    // The next card; a used-up shoe answers its last card again.
    Card* dealCard(uint8_t faceUp);

    GVector<PokerDeck> decks;
    GVector<Card*> cards;
    int32_t next = 0;
    int32_t deckCount;
};
