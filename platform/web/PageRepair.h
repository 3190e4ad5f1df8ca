// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own repair of the device folder it keeps in the browser's storage: offered in the page's
// words where the desktop names `freecell --reinstall`, and run at the next start of the page.
#pragma once

#include <string>

namespace web {

// What the page says where the desktop names the reinstall command.
constexpr const char* kRepairAdvice =
    "press Repair on the page: it puts back the game's files and keeps every readable setting and record";

// Shows the page's Repair button (pressed, it reloads the page and asks for the repair).
void offerRepair();
// Whether this start of the page was asked to repair the device first; asked once.
bool repairAsked();
// Shows what the repair did on the page.
void showRepairReport(const std::string& text);

}  // namespace web
