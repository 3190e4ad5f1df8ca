// SPDX-License-Identifier: GPL-3.0-or-later
// The About screen: the logo, the maker's credit lines and the version; Done saves the records.
#include <cstdio>


#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Text.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/Credits.h"
#include "screens/ScreenTable.h"
#include "store/Settings.h"

namespace {

constexpr int32_t kCentreX = SCREEN_WIDTH / 2;

constexpr int32_t kLogoSheetX = 57;
constexpr int32_t kLogoSheetY = 74;
constexpr int32_t kLogoWidth = 129;
constexpr int32_t kLogoHeight = 27;
constexpr int32_t kLogoX = 24;
constexpr int32_t kLogoY = 26;

// The symbol stands in the gap of the first credit line.
constexpr int32_t kSymbolX = 101;
constexpr int32_t kSymbolY = 60;

struct CreditLine {
    const char* text;
    int32_t y;
};
constexpr CreditLine kCreditLines[] = {
    {CREDIT_COPYRIGHT_LINE, 60},
    {CREDIT_MAKER, 73},
    {CREDIT_RIGHTS, 86},
};

constexpr int32_t kVersionY = 106;

void drawAbout(Application& app, Surface& surface)
{
    const BoardView& view = app.game.view;
    drawScreenFrame(surface, "About", "Done", "");
    boldFont().inkColor = COLOR_BLACK;
    largeFont().inkColor = COLOR_BLACK;

    view.drawSheetImage(surface, kLogoX, kLogoY, kLogoWidth, kLogoHeight, kLogoSheetX, kLogoSheetY);
    view.fillSheetMask(surface, kSymbolX, kSymbolY, CREDIT_SYMBOL_SIZE, CREDIT_SYMBOL_SIZE, CREDIT_SYMBOL_SHEET_X,
                       CREDIT_SYMBOL_SHEET_Y, COLOR_BLACK);
    for (const CreditLine& line : kCreditLines) drawText(boldFont(), surface, kCentreX, line.y, line.text, ALIGN_CENTER);

    // The version the store's record holds; a game without one shows the version it writes.
    const Settings* record = app.game.settings;
    char text[200];
    std::snprintf(text, sizeof text, "Version %d.%d", record != nullptr ? record->MajorVersion : 1,
                  record != nullptr ? record->MinorVersion : 1);
    drawText(largeFont(), surface, kCentreX, kVersionY, text, ALIGN_CENTER);
}

// Done goes back where the menu was opened from, saving the records; Soft key 2 goes to the menu.
bool aboutKey(Application& app, int32_t key)
{
    GameController& gc = app.game;
    if (key == KEY_SOFT1) {
        playClick(gc);
        gc.saveRecordsOrTell();
        gc.screenState = gc.previousScreenState;
        return true;
    }
    if (key == KEY_SOFT2) {
        playClick(gc);
        gc.screenState = Menu;
        return true;
    }
    return false;
}

}  // namespace

const Screen kAboutScreen = {About, drawAbout, aboutKey, backToMenu, &kSoftKeysPointer, nullptr};
