// SPDX-License-Identifier: GPL-3.0-or-later
// Card names of board files.
#include "assist/CardText.h"

#include <cctype>

namespace assist {

namespace {

// Turns cards into names and back by position in two strings: the index is the zero-based rank or
// the suit number, so reordering either changes both directions.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "SHCD";

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::string cardText(rules::CardCode card)
{
    // Keeps a code outside the deck from indexing the strings.
    if (!rules::isValidCard(card)) return "??";
    return std::string{kRanks[rules::rankOf(card)], kSuits[rules::suitOf(card)]};
}

int32_t parseRankText(std::string_view text)
{
    if (text == "0") return 0;
    if (text == "10") return 10;
    if (text.size() != 1) return -1;
    size_t rank = kRanks.find(upper(text[0]));
    // One more than the index: A gives 1, T gives 10, K gives 13.
    return rank == std::string_view::npos ? -1 : static_cast<int32_t>(rank) + 1;
}

std::optional<rules::CardCode> parseCardText(std::string_view text)
{
    if (text.size() < 2) return std::nullopt;
    // All but the last character is the rank, so "10H" splits into "10" and "H".
    int32_t rank = parseRankText(text.substr(0, text.size() - 1));
    size_t suit = kSuits.find(upper(text.back()));
    if (rank <= 0 || suit == std::string_view::npos) return std::nullopt;
    return rules::cardCode(rank - 1, static_cast<int32_t>(suit));
}

}  // namespace assist
