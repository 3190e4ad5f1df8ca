// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's credit lines, shared by the splash and About screens.
#pragma once

#include <cstdint>

// The splash draws the copyright line in two pieces with the copyright symbol between them.
constexpr const char CREDIT_PRODUCT[] = "Freecell for SmartPhone";
constexpr const char CREDIT_COPYRIGHT[] = "Copyright";
constexpr const char CREDIT_YEAR[] = "2003";
constexpr const char CREDIT_MAKER[] = "Vantrel Works";
constexpr const char CREDIT_RIGHTS[] = "All rights reserved.";

// The About screen centres the copyright line whole; the blanks leave the symbol's place free.
constexpr const char CREDIT_COPYRIGHT_LINE[] = "Copyright    2003";

// The copyright symbol: a 10 x 10 block of the image sheet.
constexpr int32_t CREDIT_SYMBOL_SHEET_X = 0;
constexpr int32_t CREDIT_SYMBOL_SHEET_Y = 76;
constexpr int32_t CREDIT_SYMBOL_SIZE = 10;
