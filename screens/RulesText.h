// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in texts of the Rules and Help screens, wrapped by those screens on first use.
#pragma once

extern const char* const kRulesText;
extern const char* const kHelpText;
