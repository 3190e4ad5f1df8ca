// SPDX-License-Identifier: GPL-3.0-or-later
// The Rules and Help screens: built-in text in pages of 13 lines with a scroll bar, and on the first
// two Help pages a keypad diagram of the hot keys and a drawing of the phone. A tap on the scroll bar
// over or under its thumb turns the page, and so does the wheel.
#pragma once

#include <cstdint>

#include "lib/GVector.h"

class Application;

// The wrapped lines of one text, made on its first drawing and kept for the game's life.
class PagedText {
public:
    PagedText(const char* text, int32_t capacity) : text(text), capacity(capacity) {}
    PagedText(const PagedText&) = delete;
    PagedText& operator=(const PagedText&) = delete;
    ~PagedText();

    const GVector<char*>& wrapped();

private:
    const char* text;
    int32_t capacity;
    GVector<char*>* lines = nullptr;
};

// One of the two texts with the page shown and the number of its pages (as the last drawing found).
struct TextPages {
    TextPages(const char* text, int32_t capacity, int32_t pageCount) : pageCount(pageCount), text(text, capacity) {}

    int32_t page = 0;
    int32_t pageCount;
    PagedText text;
};

// The two screens' own states.
struct RulesPages : TextPages {
    RulesPages();
};
struct HelpPages : TextPages {
    HelpPages();
};

void openRules(Application& app);
void openHelp(Application& app);
