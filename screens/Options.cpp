// SPDX-License-Identifier: GPL-3.0-or-later
// The Options screen: sounds, animation speed, card theme with its preview, and automatic play.
#include <cstdio>

#include "screens/Options.h"

#include "cards/Card.h"
#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/ScreenTable.h"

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

// The value row's text, as long as the theme names and the value words may be.
struct ValueText {
    char text[200] = {};
};

// The theme names are plain ASCII kept as wide text.
ValueText themeNameText(const CardTheme& theme)
{
    ValueText value;
    size_t i = 0;
    for (; i + 1 < sizeof value.text && theme.themeName[i] != L'\0'; ++i) {
        value.text[i] = static_cast<char>(theme.themeName[i]);
    }
    value.text[i] = '\0';
    return value;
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
void drawThemePreview(BoardView& view, Surface& surface, int32_t top)
{
    const CardTheme& theme = *view.theme();
    VWRectangle(surface, kPreviewLeft, top, kPreviewRight, top + kPreviewHeight, BOX_FRAMED, COLOR_BLACK,
                theme.tableColor);

    // Drawn lit and then plain at the same place, only the lit card's ring stays in sight.
    Card ace(RANK_ACE, SUIT_SPADES, view.boldFontRef);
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
void changeOption(Application& app, int32_t step)
{
    GameController& gc = app.game;
    switch (app.screen<OptionsScreen>().cursor) {
        case ENTRY_SOUNDS:
            gc.soundsOn = !gc.soundsOn;
            break;
        case ENTRY_SPEED:
            gc.animationSpeed = stepInRing(gc.animationSpeed, step, 0, kFastestSpeed);
            break;
        case ENTRY_THEME:
            gc.view.currentTheme = stepInRing(gc.view.currentTheme, step, 0, THEME_COUNT - 1);
            break;
        case ENTRY_AUTOPLAY:
            gc.state.autoplay = !gc.state.autoplay;
            break;
        default:
            break;
    }
}

void restoreBackups(GameController& gc)
{
    gc.restoreOptionsBackup();
    gc.view.currentTheme = gc.cardBackChoice;
}

// Where the entries lie: a label row and a value row each, the theme's value with its preview under it.
struct EntryRows {
    int32_t top;        // the label row's top
    int32_t valueTop;   // the value row's top
    int32_t next;       // where the next entry starts
};

EntryRows entryRows(int32_t entry)
{
    int32_t top = LIST_TOP;
    for (int32_t e = 0;; ++e) {
        const int32_t valueTop = top + ROW_HEIGHT;
        int32_t next = valueTop + ROW_HEIGHT;
        if (e == ENTRY_THEME) next += kPreviewGap + kPreviewAdvance;
        if (e == entry) return EntryRows{top, valueTop, next};
        top = next;
    }
}

void drawOptions(Application& app, Surface& surface)
{
    GameController& gc = app.game;
    const int32_t cursor = app.screen<OptionsScreen>().cursor;
    drawScreenFrame(surface, "Options", "Done", "Cancel");

    int32_t rowTop = LIST_TOP;
    drawOptionItem(gc.view, surface, "Sounds", gc.soundsOn ? "Sounds On" : "No Sound", rowTop, cursor == ENTRY_SOUNDS);

    drawOptionItem(gc.view, surface, "Animation Speed", gc.animationSpeed != 0 ? "" : "No Animations", rowTop,
                   cursor == ENTRY_SPEED);
    if (gc.animationSpeed != 0) drawSpeedBoxes(surface, gc.animationSpeed);

    drawOptionItem(gc.view, surface, "Theme", themeNameText(*gc.view.theme()).text, rowTop, cursor == ENTRY_THEME);
    const int32_t previewTop = rowTop + kPreviewGap;
    drawThemePreview(gc.view, surface, previewTop);
    rowTop = previewTop + kPreviewAdvance;

    drawOptionItem(gc.view, surface, "Homecell cards", gc.state.autoplay ? "Automate play" : "Manual play", rowTop,
                   cursor == ENTRY_AUTOPLAY);
}

// Back is the dispatcher's: it returns to the menu and keeps the changes.
bool optionsKey(Application& app, int32_t key)
{
    GameController& gc = app.game;
    int32_t& cursor = app.screen<OptionsScreen>().cursor;
    switch (key) {
        case KEY_SOFT1:
            gc.screenState = gc.previousScreenState;
            cursor = 0;
            break;
        case KEY_SOFT2:
            restoreBackups(gc);
            gc.screenState = Menu;
            break;
        case KEY_UP:
            cursor = stepInRing(cursor, -1, 0, kEntryCount - 1);
            break;
        case KEY_DOWN:
            cursor = stepInRing(cursor, +1, 0, kEntryCount - 1);
            break;
        case KEY_LEFT:
            changeOption(app, -1);
            break;
        case KEY_RIGHT:
            changeOption(app, +1);
            break;
        default:
            return false;
    }
    // Asked after the change, so switching sounds off is silent and switching them on clicks.
    playClick(gc);
    return true;
}

// --- the pointer: the entry under a point, by its label row or its value row (or the theme's preview) ---

struct OptionRow {
    int32_t entry;  // -1: none
    bool value;
};

OptionRow optionRowAt(Point at)
{
    if (!onDisplay(at.x, at.y) || at.y < LIST_TOP || at.y >= SOFT_KEY_TOP) return OptionRow{-1, false};
    for (int32_t entry = 0; entry < kEntryCount; ++entry) {
        const EntryRows rows = entryRows(entry);
        if (at.y < rows.valueTop) return OptionRow{entry, false};
        if (at.y < rows.next) return OptionRow{entry, true};
    }
    return OptionRow{-1, false};
}

// Choosing an entry clicks as Up and Down do; its value changes as Left (left half) or Right.
void pressOptions(Application& app, Point at)
{
    if (pressSoftKeyAt(app, at)) return;
    const OptionRow row = optionRowAt(at);
    if (row.entry < 0) return;
    int32_t& cursor = app.screen<OptionsScreen>().cursor;
    if (!row.value) {
        if (cursor == row.entry) return;
        cursor = row.entry;
        playClick(app.game);
        return;
    }
    cursor = row.entry;
    dispatchKey(app, at.x < SCREEN_WIDTH / 2 ? KEY_LEFT : KEY_RIGHT);
}

bool optionsClickable(const Application& /*app*/, Point at) { return softKeyAt(at) >= 0 || optionRowAt(at).entry >= 0; }

const PointerHandlers kOptionsPointer = {pressOptions, noPointerAction,  noPointerAction, pressOptions,
                                         noWheel,      optionsClickable, nullptr};

}  // namespace

void openOptions(Application& app)
{
    GameController& gc = app.game;
    gc.setCardBackChoice(gc.view.currentTheme);
    gc.takeOptionsBackup();
    gc.screenState = Options;
    app.screen<OptionsScreen>().cursor = 0;
}

const Screen kOptionsScreen = {Options, drawOptions, optionsKey, backToMenu, &kOptionsPointer, nullptr};
