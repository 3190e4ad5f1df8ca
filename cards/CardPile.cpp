// SPDX-License-Identifier: GPL-3.0-or-later
// The card pile and the deck: ownership of the cards, the unseeded shuffle, dealing.
#include "cards/CardPile.h"

#include "cards/Random.h"
#include "rules/Shuffle.h"
#include "lib/reportError.h"

// Keeps a pile of cards as raw pointers that the pile itself deletes. Copying builds new Card
// objects, so a copy and its source can be destroyed independently. Dealing removes nothing: it
// hands out the pointer at next and moves on, so a dealt card still belongs to the pile and dies
// with it. Shuffling reorders the pointers in place and rewinds next, which makes every card
// available again.
CardPile::CardPile() : cards(0) {}

CardPile::CardPile(const CardPile& source) : cards(0)
{
    copyCardsFrom(source);
}

CardPile& CardPile::operator=(const CardPile& source)
{
    // Without this test, self-assignment would delete the very cards it is about to copy.
    if (&source == this) return *this;
    deleteCards();
    copyCardsFrom(source);
    return *this;
}

CardPile::~CardPile() { deleteCards(); }

void CardPile::deleteCards()
{
    for (int32_t i = 0; i < cards.iSize; ++i) delete cards.storage[i];
    cards.iSize = 0;
}

// New cards with the source cards' rank, suit, flags and font, in the same order.
void CardPile::copyCardsFrom(const CardPile& source)
{
    cards = GVector<Card*>(source.cards.iSize > 0 ? source.cards.iSize : 1);
    for (int32_t i = 0; i < source.cards.iSize; ++i) {
        const Card* from = source.cards[i];
        Card* copy = new Card(from->rank, from->suit, from->font);
        copy->faceUp = from->faceUp;
        copy->highlighted = from->highlighted;
        cards[i] = copy;
    }
    // The copy goes on dealing from the same position as its source.
    next = source.next;
}

void CardPile::shuffle()
{
    // The passes start from the present order and generator state, so repeated shuffles build on
    // each other.
    for (int pass = 0; pass < 7; ++pass) rifflePass(cards);
    next = 0;
}

Card* CardPile::dealCard(uint8_t faceUp)
{
    if (next >= cards.iSize) return nullptr;
    Card* card = cards[next];
    ++next;
    card->faceUp = faceUp;
    card->highlighted = 0;
    return card;
}

Card* CardPile::cardAt(int32_t index)
{
    if (index < 0 || index >= cards.iSize) return nullptr;
    return cards[index];
}

PokerDeck::PokerDeck(int32_t jokers) { initialCards(jokers); }

void PokerDeck::initialCards(int32_t jokers)
{
    if (jokers < 0 || jokers > 2) {
        reportErrorf("in PokerDeck initialCards: Number of jokers is %d. Must be 0, 1, or 2", jokers);
    }
    int32_t jokerCount = jokers < 0 ? 0 : jokers;
    // A repeated call would otherwise leak the cards of the earlier filling.
    deleteCards();
    cards = GVector<Card*>(jokerCount + 52);
    static constexpr int32_t kSuitOrder[] = {SUIT_SPADES, SUIT_CLUBS, SUIT_HEARTS, SUIT_DIAMONDS};
    for (int32_t suit : kSuitOrder) {
        // Writing at index iSize appends, so a card lands at 13 times its suit's place in
        // kSuitOrder plus its rank: the ace of hearts is at 2 * 13 + 0 = 26.
        for (int32_t rank = RANK_ACE; rank <= RANK_KING; ++rank) cards[cards.iSize] = new Card(rank, suit, nullptr);
    }
    for (int32_t j = 0; j < jokerCount; ++j) cards[cards.iSize] = new Card(RANK_ACE, SUIT_JOKER, nullptr);
    next = 0;
}

void rifflePass(GVector<Card*>& cards)
{
    if (cards.iSize <= 0) return;
    rules::riffleCards(cards.storage, cards.iSize, [] { return crt::rand(); });
}
