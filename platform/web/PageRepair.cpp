// SPDX-License-Identifier: GPL-3.0-or-later
// The page's repair: its calls into repair.js beside this file.
#include "platform/web/PageRepair.h"

#include <emscripten.h>

namespace {

EM_JS(void, freecell_repair_offer, (), { FreecellRepair.offer(); });
EM_JS(int, freecell_repair_asked, (), { return FreecellRepair.asked() ? 1 : 0; });
EM_JS(void, freecell_repair_report, (const char* text), { FreecellRepair.report(UTF8ToString(text)); });

}  // namespace

namespace web {

void offerRepair() { freecell_repair_offer(); }

bool repairAsked() { return freecell_repair_asked() != 0; }

void showRepairReport(const std::string& text) { freecell_repair_report(text.c_str()); }

}  // namespace web
