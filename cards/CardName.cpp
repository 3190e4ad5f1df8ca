// SPDX-License-Identifier: GPL-3.0-or-later
// Card names for print-outs and state dumps.
#include "cards/CardName.h"

#include "cards/Card.h"

// Each letter is looked up by index in a fixed string, with '?' for a rank or suit outside it; the
// CardCode overload unpacks into a temporary CardBase first.
std::string cardName(const CardBase& card)
{
    static const char kRanks[] = "A23456789TJQK";
    static const char kSuits[] = "SHCDJ";
    std::string name;
    name += card.rank >= 0 && card.rank <= 12 ? kRanks[card.rank] : '?';
    name += card.suit >= 0 && card.suit <= 4 ? kSuits[card.suit] : '?';
    return name;
}

std::string cardName(rules::CardCode card) { return cardName(CardBase(rules::rankOf(card), rules::suitOf(card))); }
