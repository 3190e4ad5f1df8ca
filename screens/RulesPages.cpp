// SPDX-License-Identifier: GPL-3.0-or-later
// The Rules and Help screens: built-in text in pages of 13 lines with a scroll bar, and on the first
// two Help pages a keypad diagram of the hot keys and a drawing of the phone.
#include "screens/RulesPages.h"

#include "game/KeyCode.h"
#include "game/PlayControls.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "screens/Application.h"
#include "screens/Chrome.h"
#include "screens/RulesText.h"
#include "screens/ScreenTable.h"

namespace {

constexpr int32_t kLinesPerPage = 13;
constexpr int32_t kWrapWidth = 151;
constexpr int32_t kRulesCapacity = 13;
constexpr int32_t kHelpCapacity = 130;

constexpr int32_t kFirstLineY = 27;
constexpr int32_t kLinePitch = 12;
constexpr int32_t kHeadingX = 7;
constexpr int32_t kBodyX = 14;
constexpr char kHeadingMark = '%';
constexpr int32_t kHeadingMarks = 2;

constexpr int32_t kScrollLeft = 171;
constexpr int32_t kScrollRight = 175;
constexpr int32_t kScrollTop = 21;
constexpr int32_t kScrollBottom = 199;
constexpr int32_t kScrollSpan = kScrollBottom - kScrollTop;  // the thumb of the last page ends on the bottom row
// A tap this far left of the scroll bar still turns the page.
constexpr int32_t kScrollReach = 5;

constexpr Pixel kLitKey = 0x87FF;
constexpr Pixel kPhoneDisplay = 0x630C;

void fill(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel color)
{
    VWRectangle(surface, x1, y1, x2, y2, BOX_SOLID, color, color);
}

void drawPageLine(Surface& surface, const char* line, int32_t y)
{
    if (line[0] == kHeadingMark) {
        // The marks are not drawn; a line shorter than its marks draws nothing.
        const char* heading = line;
        for (int32_t i = 0; i < kHeadingMarks && *heading != '\0'; ++i) ++heading;
        drawText(boldFont(), surface, kHeadingX, y, heading, ALIGN_LEFT);
    } else {
        drawText(smallFont(), surface, kBodyX, y, line, ALIGN_LEFT);
    }
}

void drawScrollBar(Surface& surface, int32_t page, int32_t pageCount)
{
    fill(surface, kScrollLeft, kScrollTop, kScrollRight, kScrollBottom, COLOR_LIGHT_GREY);
    fill(surface, kScrollLeft, kScrollTop + kScrollSpan * page / pageCount, kScrollRight,
         kScrollTop + kScrollSpan * (page + 1) / pageCount, COLOR_BLACK);
}

// What Rules and Help share: the chrome, the page of text and the scroll bar. The page and its
// count are brought into range here, the key handlers do not check them.
void drawTextPages(Surface& surface, const char* title, TextPages& pages)
{
    int32_t& page = pages.page;
    int32_t& pageCount = pages.pageCount;
    // The right soft key is decided on the page and count that the keys and the previous drawing left.
    drawScreenFrame(surface, title, "Done", page < pageCount - 1 ? "Next Page" : "");

    const GVector<char*>& lines = pages.text.wrapped();
    pageCount = (lines.iSize - 1) / kLinesPerPage + 1;
    if (page < 0) page = 0;
    if (page >= pageCount) page = pageCount - 1;

    for (BitmapFont* font : {&boldFont(), &smallFont()}) {
        font->inkColor = COLOR_BLACK;
        font->transparent = true;
    }
    for (int32_t i = 0; i < kLinesPerPage; ++i) {
        const int32_t n = kLinesPerPage * page + i;
        if (n >= lines.iSize) break;
        drawPageLine(surface, lines.storage[n], kFirstLineY + kLinePitch * i);
    }
    drawScrollBar(surface, page, pageCount);
}

// --- the two Help pictures: texts and lines as tables ---

enum PictureFont : int32_t { FONT_SMALL, FONT_BOLD, FONT_LARGE };

struct PictureText {
    const char* text;
    int32_t x;
    int32_t y;
    PictureFont font;
    Pixel color;
    TextAlign align;
};

struct PictureLine {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    Pixel color;
};

BitmapFont& fontOf(PictureFont font)
{
    switch (font) {
        case FONT_BOLD: return boldFont();
        case FONT_LARGE: return largeFont();
        default: return smallFont();
    }
}

// Each text sets its font's colour, so the fonts keep the last colours given, as if set step by step.
void drawPictureText(Surface& surface, const PictureText& t)
{
    BitmapFont& font = fontOf(t.font);
    font.inkColor = t.color;
    drawText(font, surface, t.x, t.y, t.text, t.align);
}

template <size_t N>
void drawPictureTexts(Surface& surface, const PictureText (&texts)[N])
{
    for (const PictureText& t : texts) drawPictureText(surface, t);
}

template <size_t N>
void drawPictureLines(Surface& surface, const PictureLine (&lines)[N])
{
    for (const PictureLine& l : lines) VWLine(surface, l.x1, l.y1, l.x2, l.y2, l.color);
}

// --- the keypad picture of the first Help page ---

constexpr int32_t kKeyColumns[3][2] = {{69, 80}, {82, 93}, {95, 106}};
constexpr int32_t kUpperPadRows[3][2] = {{65, 76}, {78, 89}, {91, 102}};
constexpr int32_t kLowerPadRows[4][2] = {{144, 155}, {157, 168}, {170, 181}, {183, 194}};

// Which keys are lit, row by row from the top left: upper pad 1 ... 9, lower pad 1 ... 9, *, 0, #.
constexpr bool kUpperPadLit[3][3] = {{false, true, false}, {true, true, true}, {false, true, false}};
constexpr bool kLowerPadLit[4][3] = {
    {true, false, true}, {false, false, false}, {true, false, true}, {true, false, true}};

constexpr PictureText kKeypadHeadings[] = {
    {"Select and Move Cards:", 88, 26, FONT_BOLD, COLOR_NAVY, ALIGN_CENTER},
    {"(in addition to joystick)", 88, 37, FONT_SMALL, COLOR_NAVY, ALIGN_CENTER},
    {"Hotkeys:", 88, 130, FONT_BOLD, COLOR_NAVY, ALIGN_CENTER},
};

constexpr PictureText kUpperPadLabels[] = {
    {"2", 88, 66, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},  {"4", 75, 79, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},
    {"5", 88, 79, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},  {"6", 101, 79, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},
    {"8", 88, 92, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},
};

constexpr PictureText kLowerPadLabels[] = {
    {"1", 75, 145, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER}, {"3", 101, 145, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},
    {"7", 75, 171, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER}, {"9", 101, 171, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},
    {"*", 75, 184, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER}, {"#", 101, 184, FONT_BOLD, COLOR_BLACK, ALIGN_CENTER},
};

// What the upper pad does.
constexpr PictureText kUpperPadTexts[] = {
    {"up", 88, 48, FONT_SMALL, COLOR_BLACK, ALIGN_CENTER},     {"left", 62, 79, FONT_SMALL, COLOR_BLACK, ALIGN_RIGHT},
    {"right", 114, 79, FONT_SMALL, COLOR_BLACK, ALIGN_LEFT},   {"down", 88, 108, FONT_SMALL, COLOR_BLACK, ALIGN_CENTER},
    {"select", 118, 65, FONT_SMALL, COLOR_BLACK, ALIGN_LEFT},
};

constexpr PictureLine kUpperPadLines[] = {
    {88, 60, 88, 63, COLOR_BLACK},  {88, 104, 88, 107, COLOR_BLACK}, {64, 84, 67, 84, COLOR_BLACK},
    {108, 84, 111, 84, COLOR_BLACK}, {93, 78, 111, 69, COLOR_BLACK}, {111, 69, 114, 69, COLOR_BLACK},
};

constexpr PictureText kHotkeyTexts[] = {
    {"freecell", 62, 145, FONT_SMALL, COLOR_BLACK, ALIGN_RIGHT},
    {"homecell", 114, 145, FONT_SMALL, COLOR_BLACK, ALIGN_LEFT},
    {"undo", 62, 171, FONT_SMALL, COLOR_BLACK, ALIGN_RIGHT},
    {"redo", 114, 171, FONT_SMALL, COLOR_BLACK, ALIGN_LEFT},
    {"restart", 62, 184, FONT_SMALL, COLOR_BLACK, ALIGN_RIGHT},
    {"EXIT", 114, 184, FONT_BOLD, COLOR_RED, ALIGN_LEFT},
};

constexpr PictureLine kHotkeyLines[] = {
    {64, 150, 67, 150, COLOR_BLACK}, {108, 150, 111, 150, COLOR_BLACK}, {64, 176, 67, 176, COLOR_BLACK},
    {108, 176, 111, 176, COLOR_BLACK}, {64, 189, 67, 189, COLOR_BLACK}, {108, 189, 111, 189, COLOR_BLACK},
};

template <size_t Rows>
void drawKeyPad(Surface& surface, const int32_t (&rows)[Rows][2], const bool (&lit)[Rows][3])
{
    for (size_t r = 0; r < Rows; ++r) {
        for (size_t c = 0; c < 3; ++c) {
            VWRectangle(surface, kKeyColumns[c][0], rows[r][0], kKeyColumns[c][1], rows[r][1], BOX_FRAMED,
                        COLOR_MID_GREY, lit[r][c] ? kLitKey : COLOR_LIGHT_GREY);
        }
    }
}

void drawKeypadPicture(Surface& surface)
{
    drawPictureTexts(surface, kKeypadHeadings);
    drawKeyPad(surface, kUpperPadRows, kUpperPadLit);
    drawPictureTexts(surface, kUpperPadLabels);
    drawKeyPad(surface, kLowerPadRows, kLowerPadLit);
    drawPictureTexts(surface, kLowerPadLabels);
    drawPictureTexts(surface, kUpperPadTexts);
    drawPictureLines(surface, kUpperPadLines);
    drawPictureTexts(surface, kHotkeyTexts);
    drawPictureLines(surface, kHotkeyLines);
}

// --- the phone picture of the second Help page ---

// The keys of the phone: a block of the image sheet.
constexpr int32_t kPhoneKeysSheetX = 17;
constexpr int32_t kPhoneKeysSheetY = 56;
constexpr int32_t kPhoneKeysWidth = 40;
constexpr int32_t kPhoneKeysHeight = 23;
constexpr int32_t kPhoneKeysX = 68;
constexpr int32_t kPhoneKeysY = 105;

// A label of the phone with the lines that lead from it to its button, in the label's colour.
struct PhoneLabel {
    PictureText label;
    int32_t lineCount;
    PictureLine lines[2];
};

constexpr PictureText kPhoneTitle = {"SmartPhone Buttons:", 88, 25, FONT_LARGE, COLOR_BLACK, ALIGN_CENTER};

constexpr PhoneLabel kPhoneLabels[] = {
    {{"Soft1", 7, 103, FONT_BOLD, COLOR_BLUE, ALIGN_LEFT}, 1, {{40, 108, 66, 108, COLOR_BLUE}}},
    {{"Soft2", 165, 103, FONT_BOLD, COLOR_BLUE, ALIGN_RIGHT}, 1, {{108, 108, 129, 108, COLOR_BLUE}}},
    {{"Home", 7, 118, FONT_BOLD, COLOR_BLACK, ALIGN_LEFT}, 1, {{44, 123, 66, 123, COLOR_BLACK}}},
    {{"Back", 165, 118, FONT_BOLD, COLOR_BLACK, ALIGN_RIGHT}, 1, {{108, 123, 134, 123, COLOR_BLACK}}},
    {{"#", 107, 148, FONT_BOLD, COLOR_BLACK, ALIGN_RIGHT}, 0, {}},
    {{"Exit", 165, 148, FONT_BOLD, COLOR_BLACK, ALIGN_RIGHT}, 1, {{108, 153, 134, 153, COLOR_BLACK}}},
    {{"Action", 7, 133, FONT_BOLD, COLOR_BLACK, ALIGN_LEFT}, 2,
     {{50, 138, 73, 138, COLOR_BLACK}, {73, 138, 88, 117, COLOR_BLACK}}},
};

constexpr PictureText kPhoneSummary[] = {
    {"Soft1 = new game", 88, 170, FONT_BOLD, COLOR_BLUE, ALIGN_CENTER},
    {"Soft2 = menu system", 88, 185, FONT_BOLD, COLOR_BLUE, ALIGN_CENTER},
};

void drawPhonePicture(const BoardView& view, Surface& surface)
{
    VWRoundRectangle(surface, 69, 40, 72, 50, 1, BOX_SOLID, COLOR_BLACK, COLOR_BLACK);           // antenna
    VWRoundRectangle(surface, 65, 48, 110, 165, 6, BOX_FRAMED, COLOR_BLACK, COLOR_LIGHT_GREY);  // body
    VWRectangle(surface, 68, 53, 107, 102, BOX_FRAMED, COLOR_BLACK, kPhoneDisplay);              // display
    view.drawSheetImage(surface, kPhoneKeysX, kPhoneKeysY, kPhoneKeysWidth, kPhoneKeysHeight, kPhoneKeysSheetX,
                        kPhoneKeysSheetY);
    drawPictureText(surface, kPhoneTitle);
    for (const PhoneLabel& label : kPhoneLabels) {
        drawPictureText(surface, label.label);
        for (int32_t i = 0; i < label.lineCount; ++i) {
            const PictureLine& l = label.lines[i];
            VWLine(surface, l.x1, l.y1, l.x2, l.y2, l.color);
        }
    }
    drawPictureTexts(surface, kPhoneSummary);
}

// Every key in use clicks; a page out of range is brought back by the next drawing.
bool turnPage(Application& app, int32_t key, int32_t& page)
{
    GameController& gc = app.game;
    switch (key) {
        case KEY_SOFT1:
            gc.screenState = gc.previousScreenState;
            break;
        case KEY_LEFT:
        case KEY_UP:
            --page;
            break;
        case KEY_RIGHT:
        case KEY_DOWN:
        case KEY_SOFT2:
            ++page;
            break;
        default:
            return false;
    }
    playClick(gc);
    return true;
}

void drawRules(Application& app, Surface& surface) { drawTextPages(surface, "Rules", app.screen<RulesPages>()); }

// The help text begins with two pages of empty lines, on which the pictures stand alone.
void drawHelp(Application& app, Surface& surface)
{
    TextPages& help = app.screen<HelpPages>();
    drawTextPages(surface, "Help", help);
    if (help.page == 0) drawKeypadPicture(surface);
    if (help.page == 1) drawPhonePicture(app.game.view, surface);
}

bool rulesKey(Application& app, int32_t key) { return turnPage(app, key, app.screen<RulesPages>().page); }

bool helpKey(Application& app, int32_t key) { return turnPage(app, key, app.screen<HelpPages>().page); }

// --- the pointer: the scroll bar at the right edge turns the pages ---

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool onPageScrollBar(Point at)
{
    return within(at.x, kScrollLeft - kScrollReach, SCREEN_WIDTH - 1) && within(at.y, kScrollTop, kScrollBottom);
}

const TextPages& shownPages(const Application& app)
{
    if (app.game.screenState == Rules) return app.screen<RulesPages>();
    return app.screen<HelpPages>();
}

void pressPages(Application& app, Point at)
{
    if (pressSoftKeyAt(app, at) || !onPageScrollBar(at)) return;
    const TextPages& pages = shownPages(app);
    const int32_t page = pages.page;
    const int32_t count = pages.pageCount < 1 ? 1 : pages.pageCount;
    if (at.y < kScrollTop + kScrollSpan * page / count) dispatchKey(app, KEY_UP);
    else if (at.y > kScrollTop + kScrollSpan * (page + 1) / count) dispatchKey(app, KEY_DOWN);
}

void wheelPages(Application& app, Point /*at*/, int32_t steps) { wheelAsUpDown(app, steps); }

bool pagesClickable(const Application& /*app*/, Point at) { return softKeyAt(at) >= 0 || onPageScrollBar(at); }

const PointerHandlers kPagesPointer = {pressPages, noPointerAction, noPointerAction, pressPages,
                                       wheelPages, pagesClickable,  nullptr};

}  // namespace

PagedText::~PagedText() { releaseWrappedText(lines); }

const GVector<char*>& PagedText::wrapped()
{
    if (lines == nullptr) lines = wrapText(text, kWrapWidth, smallFont(), capacity);
    return *lines;
}

RulesPages::RulesPages() : TextPages(kRulesText, kRulesCapacity, 5) {}

HelpPages::HelpPages() : TextPages(kHelpText, kHelpCapacity, 1) {}

void openRules(Application& app)
{
    app.game.screenState = Rules;
    app.screen<RulesPages>().page = 0;
}

void openHelp(Application& app)
{
    app.game.screenState = Help;
    app.screen<HelpPages>().page = 0;
}

const Screen kRulesScreen = {Rules, drawRules, rulesKey, backToMenu, &kPagesPointer, nullptr};
const Screen kHelpScreen = {Help, drawHelp, helpKey, backToMenu, &kPagesPointer, nullptr};
