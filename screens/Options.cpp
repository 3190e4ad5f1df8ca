// SPDX-License-Identifier: GPL-3.0-or-later
// The Options screen: sounds, animation speed, card theme with its preview, and automatic play.
#include <cstdio>

#include "cards/Card.h"
#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"
#include "game/KeyCode.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "screens/Chrome.h"
#include "screens/Screens.h"
#include "sound/SoundEffects.h"

namespace {

enum OptionEntry : int32_t { ENTRY_SOUNDS = 0, ENTRY_SPEED = 1, ENTRY_THEME = 2, ENTRY_AUTOPLAY = 3 };
constexpr int32_t kEntryCount = 4;

constexpr int32_t kFastestSpeed = 10;

// The speed boxes over the value row of Animation Speed; neighbours share their border column.
constexpr int32_t kSpeedBoxLeft = 38;
constexpr int32_t kSpeedBoxPitch = 10;
constexpr int32_t kSpeedBoxTop = 71;
constexpr int32_t kSpeedBoxBottom = 82;

// The theme preview, placed relative to its top t: the table box, the ace and the back on it, the
// two words between the two lines in the theme's colours.
constexpr int32_t kPreviewGap = 2;
constexpr int32_t kPreviewLeft = 21;
constexpr int32_t kPreviewRight = 155;
constexpr int32_t kPreviewHeight = 46;
constexpr int32_t kPreviewCardX = 57;
constexpr int32_t kPreviewBackX = 28;
constexpr int32_t kPreviewCardDrop = 8;
constexpr int32_t kPreviewWordsX = 121;
constexpr int32_t kPreviewTextDrop = 10;
constexpr int32_t kPreviewColorBase = 39;  // "Color" ends here: its top is this less the font's height
constexpr int32_t kPreviewLineLeft = 88;
constexpr int32_t kPreviewLineRight = 150;
constexpr int32_t kPreviewUpperLine = 5;
constexpr int32_t kPreviewLowerLine = 41;
constexpr int32_t kPreviewAdvance = 48;

// One step through a ring of values lo ... hi, wrapping at both ends.
int32_t stepInRing(int32_t value, int32_t step, int32_t lo, int32_t hi)
{
    if (step < 0) return value <= lo ? hi : value - 1;
    return value >= hi ? lo : value + 1;
}

void setValueText(FreecellGame& game, const char* text)
{
    std::snprintf(game.textBuffer, sizeof game.textBuffer, "%s", text);
}

// The theme names are plain ASCII kept as wide text.
void setThemeNameText(FreecellGame& game, const CardTheme& theme)
{
    size_t i = 0;
    for (; i + 1 < sizeof game.textBuffer && theme.themeName[i] != L'\0'; ++i) {
        game.textBuffer[i] = static_cast<char>(theme.themeName[i]);
    }
    game.textBuffer[i] = '\0';
}

void drawSpeedBoxes(Surface& surface, int32_t speed)
{
    for (int32_t i = 0; i < kFastestSpeed; ++i) {
        const int32_t left = kSpeedBoxLeft + kSpeedBoxPitch * i;
        VWRectangle(surface, left, kSpeedBoxTop, left + kSpeedBoxPitch, kSpeedBoxBottom, BOX_FRAMED, COLOR_BLACK,
                    i == speed - 1 ? COLOR_BLACK : COLOR_WHITE);
    }
}

// The table, a card with its highlight ring, a card back, text and slot lines in the theme's colours.
void drawThemePreview(FreecellGame& game, Surface& surface, int32_t top)
{
    const CardTheme& theme = *game.theme();
    VWRectangle(surface, kPreviewLeft, top, kPreviewRight, top + kPreviewHeight, BOX_FRAMED, COLOR_BLACK,
                theme.tableColor);

    // Drawn lit and then plain at the same place, only the lit card's ring stays in sight.
    Card ace(RANK_ACE, SUIT_SPADES, game.boldFontRef);
    ace.highlighted = 1;
    ace.draw(surface, &theme, kPreviewCardX, top + kPreviewCardDrop, 0, 0);
    ace.highlighted = 0;
    ace.draw(surface, &theme, kPreviewCardX, top + kPreviewCardDrop, 0, 0);
    theme.drawBack(surface, kPreviewBackX, top + kPreviewCardDrop, false);

    BitmapFont& font = largeFont();
    font.inkColor = theme.textColor;
    drawText(font, surface, kPreviewWordsX, top + kPreviewTextDrop, "Text", ALIGN_CENTER);
    drawText(font, surface, kPreviewWordsX, top + kPreviewColorBase - font.glyphHeight, "Color", ALIGN_CENTER);

    VWLine(surface, kPreviewLineLeft, top + kPreviewUpperLine, kPreviewLineRight, top + kPreviewUpperLine,
           theme.slotColor);
    VWLine(surface, kPreviewLineLeft, top + kPreviewLowerLine, kPreviewLineRight, top + kPreviewLowerLine,
           theme.slotColor);
}

// Left (step -1) or Right (step +1) on the selected entry.
void changeOption(FreecellGame& game, int32_t step)
{
    GameController& gc = controller();
    switch (game.optionsCursor) {
        case ENTRY_SOUNDS:
            gc.soundsOn = !gc.soundsOn;
            break;
        case ENTRY_SPEED:
            gc.animationSpeed = stepInRing(gc.animationSpeed, step, 0, kFastestSpeed);
            break;
        case ENTRY_THEME:
            game.currentTheme = stepInRing(game.currentTheme, step, 0, THEME_COUNT - 1);
            break;
        case ENTRY_AUTOPLAY:
            gc.autoplay = !gc.autoplay;
            break;
        default:
            break;
    }
}

void restoreBackups(FreecellGame& game)
{
    GameController& gc = controller();
    gc.options() = gc.optionsBackup;
    game.currentTheme = gc.cardBackChoice;
}

}  // namespace

void openOptions(FreecellGame& game)
{
    GameController& gc = controller();
    gc.setCardBackChoice(game.currentTheme);
    gc.optionsBackup = gc.options();
    gc.screenState = Options;
    game.optionsCursor = 0;
}

void drawOptions(FreecellGame& game, Surface& surface)
{
    const GameController& gc = controller();
    drawScreenFrame(game, surface, "Options", "Done", "Cancel");

    int32_t rowTop = game.listTop + 20;
    setValueText(game, gc.soundsOn ? "Sounds On" : "No Sound");
    drawOptionItem(game, surface, "Sounds", rowTop, game.optionsCursor == ENTRY_SOUNDS);

    setValueText(game, gc.animationSpeed != 0 ? "" : "No Animations");
    drawOptionItem(game, surface, "Animation Speed", rowTop, game.optionsCursor == ENTRY_SPEED);
    if (gc.animationSpeed != 0) drawSpeedBoxes(surface, gc.animationSpeed);

    setThemeNameText(game, *game.theme());
    drawOptionItem(game, surface, "Theme", rowTop, game.optionsCursor == ENTRY_THEME);
    const int32_t previewTop = rowTop + kPreviewGap;
    drawThemePreview(game, surface, previewTop);
    rowTop = previewTop + kPreviewAdvance;

    setValueText(game, gc.autoplay ? "Automate play" : "Manual play");
    drawOptionItem(game, surface, "Homecell cards", rowTop, game.optionsCursor == ENTRY_AUTOPLAY);
}

// Back is the dispatcher's: it returns to the menu and keeps the changes.
bool optionsKey(FreecellGame& game, int32_t key)
{
    GameController& gc = controller();
    switch (key) {
        case KEY_SOFT1:
            gc.screenState = gc.previousScreenState;
            game.optionsCursor = 0;
            break;
        case KEY_SOFT2:
            restoreBackups(game);
            gc.screenState = Menu;
            break;
        case KEY_UP:
            game.optionsCursor = stepInRing(game.optionsCursor, -1, 0, kEntryCount - 1);
            break;
        case KEY_DOWN:
            game.optionsCursor = stepInRing(game.optionsCursor, +1, 0, kEntryCount - 1);
            break;
        case KEY_LEFT:
            changeOption(game, -1);
            break;
        case KEY_RIGHT:
            changeOption(game, +1);
            break;
        default:
            return false;
    }
    // Asked after the change, so switching sounds off is silent and switching them on clicks.
    playSound(SOUND_CLICK, gc.soundsOn);
    return true;
}
