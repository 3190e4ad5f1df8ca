// SPDX-License-Identifier: GPL-3.0-or-later
// The two-letter name of a card: rank A23456789TJQK and suit SHCD (J for a joker), e.g. "TH".
#pragma once

#include <string>

#include "rules/Table.h"

class CardBase;

std::string cardName(const CardBase& card);
std::string cardName(rules::CardCode card);
