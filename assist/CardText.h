// SPDX-License-Identifier: GPL-3.0-or-later
// A card of the table value as the two-letter text of board files and lines: rank A23456789TJQK
// (10 also read as such) and suit SHCD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/Table.h"

namespace assist {

std::string cardText(rules::CardCode card);
// The card a text names, in upper or lower case; nothing when it names none.
std::optional<rules::CardCode> parseCardText(std::string_view text);
// The rank a foundation text gives: 0 or an empty text for none, A to K; -1 when it is no rank.
int32_t parseRankText(std::string_view text);

}  // namespace assist
