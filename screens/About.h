// SPDX-License-Identifier: GPL-3.0-or-later
// The About screen: the logo, the maker's credit lines and the version; Done saves the records.
#pragma once

struct Screen;

extern const Screen kAboutScreen;
