// SPDX-License-Identifier: GPL-3.0-or-later
// A pile of cards that owns them: the base of the deck, with its shuffle and deal.
#pragma once

#include <cstdint>

#include "cards/Card.h"
#include "lib/GVector.h"

class CardPile {
public:
    CardPile();
    CardPile(const CardPile& source);
    CardPile& operator=(const CardPile& source);
    virtual ~CardPile();

    // Seven riffle passes drawn from the generator, without seeding it.
    virtual void shuffle();
    // The next card, face up or down as asked, or null when the pile is used up.
    virtual Card* dealCard(uint8_t faceUp);
    // The card at the index, or null outside the pile.
    virtual Card* cardAt(int32_t index);

    GVector<Card*> cards;
    int32_t next = 0;

protected:
    void deleteCards();
    void copyCardsFrom(const CardPile& source);
};

// A full deck: ace to king of spades, clubs, hearts and diamonds, then the jokers; their faces have no
// font until one is given.
class PokerDeck : public CardPile {
public:
    explicit PokerDeck(int32_t jokers = 0);
    void initialCards(int32_t jokers);
};

// One riffle pass over the cards: cut, riffle, rotate (each drawing from the generator).
void rifflePass(GVector<Card*>& cards);
