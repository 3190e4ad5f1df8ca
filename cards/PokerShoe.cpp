// SPDX-License-Identifier: GPL-3.0-or-later
// The shoe of decks and its seeded riffle shuffle.
#include "cards/PokerShoe.h"

#include "cards/Random.h"
#include "lib/reportError.h"
#include "rules/Shuffle.h"

// Lays the cards of several decks end to end in one list and deals from it. The decks own the
// cards; the list only borrows their pointers, so it must not outlive or delete them. Shuffling
// reorders the list alone, leaving each deck in its own order as the source for the next rebuild.
PokerShoe::PokerShoe(int32_t count, BitmapFont* faceFont)
    : decks(count > 0 ? count : 0), cards(52 * (count > 0 ? count : 0)), next(0), deckCount(count)
{
    decks.setSize(count > 0 ? count : 0);  // the storage already holds that many full decks
    if (count < 1) reportErrorf("in PokerShoe Constructor: \nNumber of decks is %d. \nMust be >= 1", count);
    if (count > 8) reportErrorf("in PokerShoe Constructor: \nNumber of decks is %d. \nMust be <= 8", count);
    cards = GVector<Card*>(54 * (count > 0 ? count : 0));
    for (int32_t i = 0; i < decks.iSize; ++i) {
        PokerDeck& deck = decks[i];
        for (int32_t j = 0; j < deck.cards.iSize; ++j) {
            Card* card = deck.cardAt(j);
            card->font = faceFont;
            cards[cards.iSize] = card;
        }
    }
}

void PokerShoe::shuffle(uint32_t seed)
{
    for (int32_t i = 0; i < decks.iSize; ++i) {
        PokerDeck& deck = decks[i];
        for (int32_t j = 0; j < deck.cards.iSize; ++j) {
            // With 52-card decks, the first card of the second deck goes to 1 * 52 + 0 = 52.
            int32_t at = i * deck.cards.iSize + j;
            if (at < cards.iSize) cards[at] = deck.cardAt(j);
        }
    }
    // Seeding also restarts the sequence for every other user of crt::rand.
    crt::srand(seed);
    if (cards.iSize > 0) rules::riffleShuffle(cards.storage, cards.iSize, [] { return crt::rand(); });
    next = 0;
}

Card* PokerShoe::dealCard(uint8_t faceUp)
{
    if (cards.iSize == 0) return nullptr;
    // At the end next stops at iSize, so a 52-card shoe answers cards[51] from the 52nd deal on.
    Card* card = next < cards.iSize ? cards[next++] : cards[cards.iSize - 1];
    card->faceUp = faceUp;
    return card;
}
