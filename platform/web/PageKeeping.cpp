// SPDX-License-Identifier: GPL-3.0-or-later
// The page's kept texts and address, through keeping.js.
#include "platform/web/PageKeeping.h"

#include <cstdlib>

extern "C" {
// A copy of the text kept under the name (made with malloc, for the caller to free), or null.
char* freecell_page_kept_text(const char* name);
// Keeps the text under the name; a null text forgets it. 0 when the storage refused it.
int freecell_page_keep_text(const char* name, const char* text);
// -1 without a deal asked for.
int freecell_page_asked_deal();
void freecell_page_show_deal(int number);
}

namespace web {

std::optional<std::string> keptText(const std::string& name)
{
    char* text = freecell_page_kept_text(name.c_str());
    if (text == nullptr) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

bool keepText(const std::string& name, const std::string& text) { return freecell_page_keep_text(name.c_str(), text.c_str()) != 0; }

void forgetText(const std::string& name) { freecell_page_keep_text(name.c_str(), nullptr); }

std::optional<int32_t> askedDeal()
{
    const int number = freecell_page_asked_deal();
    if (number < 0) return std::nullopt;
    return number;
}

void showDealInPlay(int32_t number) { freecell_page_show_deal(number); }

}  // namespace web
