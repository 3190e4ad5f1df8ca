// SPDX-License-Identifier: GPL-3.0-or-later
// Cards, decks, the shoe, the riffle shuffle and the random generator.
#include <gtest/gtest.h>

#include <set>

#include "cards/CardPile.h"
#include "cards/CardName.h"
#include "cards/PokerShoe.h"
#include "cards/Random.h"
#include "game/DealListing.h"
#include "TestBackend.h"

using testing_support::lastSystemBoxText;
using testing_support::testBackend;

namespace {

// Checks the path from random numbers to a dealt game: the generator's sequence, the layout and
// copying of a deck, the seeded shuffle of a shoe and the listing of a deal. The exact sequence
// matters because a seed has to lead to the same order each time. Decks own their cards and answer
// null when used up, while a shoe repeats its last card. Limits that are broken are reported in a
// system box, and the object is built all the same.
TEST(Random, IsThePhoneRuntimeSequence)
{
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
    EXPECT_EQ(crt::rand(), 18467);
    EXPECT_EQ(crt::rand(), 6334);
    crt::srand(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        int32_t v = crt::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST(Deck, IsInSuitOrderSpadesClubsHeartsDiamonds)
{
    testBackend();
    PokerDeck deck;
    ASSERT_EQ(deck.cards.iSize, 52);
    EXPECT_EQ(cardName(*deck.cardAt(0)), "AS");
    // Thirteen cards to a suit, so the suits start at 0, 13, 26 and 39, and the last king is at 39
    // + 12 = 51.
    EXPECT_EQ(cardName(*deck.cardAt(13)), "AC");
    EXPECT_EQ(cardName(*deck.cardAt(26)), "AH");
    EXPECT_EQ(cardName(*deck.cardAt(39)), "AD");
    EXPECT_EQ(cardName(*deck.cardAt(51)), "KD");
    EXPECT_EQ(deck.cardAt(-1), nullptr);
    EXPECT_EQ(deck.cardAt(52), nullptr);
}

TEST(Deck, JokersAndTheirLimit)
{
    testBackend();
    PokerDeck two(2);
    ASSERT_EQ(two.cards.iSize, 54);
    EXPECT_EQ(two.cardAt(53)->suit, SUIT_JOKER);
    EXPECT_EQ(two.cardAt(52)->rank, 0);
    // Too many jokers are reported but not refused: the deck still gets 52 + 3 cards.
    PokerDeck three(3);
    EXPECT_EQ(lastSystemBoxText(), "in PokerDeck initialCards: Number of jokers is 3. Must be 0, 1, or 2");
    EXPECT_EQ(three.cards.iSize, 55);
}

TEST(Deck, DealsUntilUsedUpAndCopiesItsCards)
{
    testBackend();
    PokerDeck deck;
    deck.shuffle();
    std::set<std::string> seen;
    for (int i = 0; i < 52; ++i) seen.insert(cardName(*deck.dealCard(1)));
    // The set drops repeated names, so 52 entries mean that no card was dealt twice.
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(deck.dealCard(1), nullptr);
    PokerDeck copy(deck);
    // The copy takes over the dealing position as well, so it is used up too.
    EXPECT_EQ(copy.next, 52);
    EXPECT_NE(copy.cardAt(0), deck.cardAt(0));
    EXPECT_EQ(cardName(*copy.cardAt(7)), cardName(*deck.cardAt(7)));
    PokerDeck& same = copy;
    copy = same;  // onto itself: unchanged
    ASSERT_EQ(copy.cards.iSize, 52);
    EXPECT_EQ(cardName(*copy.cardAt(7)), cardName(*deck.cardAt(7)));
}

// Growing a vector of decks copies each deck into the new storage: new cards, same order, same next.
TEST(Deck, AVectorOfDecksGrowsByCopyingThem)
{
    testBackend();
    GVector<PokerDeck> decks(1);
    decks[0].shuffle();
    decks[0].dealCard(1);
    std::vector<std::string> order;
    for (int32_t i = 0; i < 52; ++i) order.push_back(cardName(*decks[0].cardAt(i)));
    // Writing at index 3 grows the storage to twice the index, which is 6, and moves deck 0 by
    // copying it.
    decks[3].shuffle();
    ASSERT_EQ(decks.iCapacity, 6);
    EXPECT_EQ(decks[0].next, 1);
    for (int32_t i = 0; i < 52; ++i) EXPECT_EQ(cardName(*decks[0].cardAt(i)), order[static_cast<size_t>(i)]) << i;
}

TEST(Shoe, SameSeedSameOrderWhateverCameBetween)
{
    testBackend();
    PokerShoe shoe(1);
    shoe.shuffle(123456);
    // Keeps the card pointers, not the names, so the same card objects must come back in the same
    // places.
    std::vector<Card*> first(shoe.cards.storage, shoe.cards.storage + 52);
    for (int i = 0; i < 20; ++i) shoe.dealCard(1);
    crt::rand();
    crt::rand();
    // Another seed leaves another order behind. The last shuffle can only match the first if it
    // depends on neither the previous order, the dealing position nor the state of the generator.
    shoe.shuffle(9);
    shoe.shuffle(123456);
    EXPECT_EQ(std::vector<Card*>(shoe.cards.storage, shoe.cards.storage + 52), first);
}

TEST(Shoe, AUsedUpShoeAnswersItsLastCardAgain)
{
    testBackend();
    PokerShoe shoe(1);
    shoe.shuffle(5);
    Card* last = nullptr;
    for (int i = 0; i < 52; ++i) last = shoe.dealCard(1);
    // A deck answers null at this point; the shoe does not, and its position stays at 52.
    EXPECT_EQ(shoe.dealCard(1), last);
    EXPECT_EQ(shoe.next, 52);
}

TEST(Shoe, DeckCountLimits)
{
    testBackend();
    PokerShoe nine(9);
    EXPECT_EQ(lastSystemBoxText(), "in PokerShoe Constructor: \nNumber of decks is 9. \nMust be <= 8");
    // All nine decks are built in spite of the report: 9 * 52 = 468.
    EXPECT_EQ(nine.cards.iSize, 468);
    PokerShoe none(0);
    EXPECT_EQ(lastSystemBoxText(), "in PokerShoe Constructor: \nNumber of decks is 0. \nMust be >= 1");
    // An empty shoe has no last card to repeat, so the answer is null.
    EXPECT_EQ(none.dealCard(1), nullptr);
}

// A listing holds every card once: seven in columns 0 to 3, six in 4 to 7; the same every time.
TEST(Deal, ListingHoldsEveryCardOnce)
{
    testBackend();
    std::string listing = dealListing(1);
    std::istringstream lines(listing);
    std::string line;
    std::set<std::string> cards;
    int columnIndex = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string card;
        int count = 0;
        while (words >> card) {
            cards.insert(card);
            ++count;
        }
        // Each line is one column, and 4 * 7 + 4 * 6 = 52. With 52 words in total, 52 different
        // names below prove that none is repeated.
        EXPECT_EQ(count, columnIndex < 4 ? 7 : 6) << "column " << columnIndex;
        ++columnIndex;
    }
    EXPECT_EQ(columnIndex, 8);
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_EQ(dealListing(1), listing);
}

}  // namespace
