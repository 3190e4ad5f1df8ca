// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a game number as text: eight lines, the cards of each column from top to bottom.
#pragma once

#include <cstdint>
#include <string>

std::string dealListing(int32_t gameNumber);
