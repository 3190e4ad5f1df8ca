// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the side panel: beside the display with room for its words, folded into a narrow strip
// beside it, or into a bar under it.
#include "app/SolverPanelPicture.h"

#include <cctype>
#include <string>
#include <vector>

#include "gfx/BitmapFont.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"

namespace {

// How a button's label and its key lie: side by side (the key at the right), or the key under the label.
enum class KeyPlace { Beside, Under };

// Boxes are in the picture's own pixels. The key is a capital letter: it is drawn in brackets, and
// compared with the typed letter once that is made upper case.
struct ButtonPlace {
    PanelButton button;
    char key;
    int32_t left, top, right, bottom;  // inclusive, as the game's boxes
};

struct FormLayout {
    std::vector<ButtonPlace> buttons;
    KeyPlace keyPlace;
};

constexpr int32_t kLineHeight = 13;
constexpr int32_t kCheckBoxSize = 10;

// Drawing and hit testing both take their boxes from here, so a click finds a button where it was
// drawn. The three tables are built once, at the first call, and the references stay valid.
const FormLayout& formLayout(os::PanelForm form)
{
    static const FormLayout beside = {{{PanelButton::Hint, 'H', 8, 92, PANEL_WIDTH - 9, 111},
                                       {PanelButton::Solve, 'S', 8, 118, PANEL_WIDTH - 9, 137},
                                       {PanelButton::Rewind, 'R', 8, 144, PANEL_WIDTH - 9, 163},
                                       {PanelButton::WinnableOnly, 'W', 8, 182, PANEL_WIDTH - 9, 201}},
                                      KeyPlace::Beside};
    // The last box is 38 rows high, 180 to 217, against 28 for the buttons: it stacks the check
    // box and two lines of words.
    static const FormLayout strip = {{{PanelButton::Hint, 'H', 3, 87, os::PANEL_STRIP_WIDTH - 4, 114},
                                      {PanelButton::Solve, 'S', 3, 118, os::PANEL_STRIP_WIDTH - 4, 145},
                                      {PanelButton::Rewind, 'R', 3, 149, os::PANEL_STRIP_WIDTH - 4, 176},
                                      {PanelButton::WinnableOnly, 'W', 3, 180, os::PANEL_STRIP_WIDTH - 4, 217}},
                                     KeyPlace::Under};
    static const FormLayout bar = {{{PanelButton::Hint, 'H', 3, 17, 57, 44},
                                    {PanelButton::Solve, 'S', 61, 17, 114, 44},
                                    {PanelButton::Rewind, 'R', 118, 17, os::PANEL_BAR_WIDTH - 4, 44},
                                    {PanelButton::WinnableOnly, 'W', 3, 47, os::PANEL_BAR_WIDTH - 4, 57}},
                                   KeyPlace::Under};
    switch (form) {
        case os::PanelForm::Strip: return strip;
        case os::PanelForm::Under: return bar;
        case os::PanelForm::Beside: break;
    }
    return beside;
}

// The fonts are shared with the game's own screens: what the panel sets is put back.
class FontState {
public:
    // Takes the font's settings as they are now; the destructor writes them back at the end of the
    // scope, however it is left. The font is held by reference and must outlive this object.
    explicit FontState(BitmapFont& font) : font(font), ink(font.inkColor), back(font.backColor), clear(font.transparent) {}
    ~FontState()
    {
        font.inkColor = ink;
        font.backColor = back;
        font.transparent = clear;
    }
    FontState(const FontState&) = delete;
    FontState& operator=(const FontState&) = delete;

private:
    BitmapFont& font;
    Pixel ink;
    Pixel back;
    bool clear;
};

// Changes the shared font and leaves it so: call it only while a FontState holds that font's
// settings. Depending on align, x is the left edge, the middle or the right edge of the text.
void write(BitmapFont& font, Surface& surface, int32_t x, int32_t y, const std::string& text, Pixel ink, TextAlign align)
{
    font.inkColor = ink;
    font.transparent = true;
    drawText(font, surface, x, y, text.c_str(), align);
}

std::string label(PanelButton button, const assist::PanelView& view, os::PanelForm form)
{
    switch (button) {
        case PanelButton::Hint: return "Hint";
        case PanelButton::Solve: return view.solving ? "Stop" : "Solve";
        case PanelButton::Rewind: return "Rewind";
        // The strip has no room for the whole phrase; drawWinnableOnly writes "only" and the key
        // on the line beneath.
        case PanelButton::WinnableOnly: return form == os::PanelForm::Strip ? "Winnable" : "Winnable deals only";
        case PanelButton::None: break;
    }
    return {};
}

// Decides only the colour of a button's label. panelButtonAt does not ask it, so a click on a grey
// button still reaches the panel.
bool available(PanelButton button, const assist::PanelView& view)
{
    switch (button) {
        case PanelButton::Hint: return view.hintAvailable;
        // While Solve plays, the button has to stay usable as Stop, even if no new Solve could
        // begin.
        case PanelButton::Solve: return view.solveAvailable || view.solving;
        case PanelButton::Rewind: return view.rewindAvailable;
        case PanelButton::WinnableOnly: return true;
        case PanelButton::None: break;
    }
    return false;
}

void drawCheckBox(Surface& surface, int32_t x, int32_t y, bool ticked)
{
    VWRectangle(surface, x, y, x + kCheckBoxSize, y + kCheckBoxSize, BOX_FRAMED, COLOR_DARK_GREY, COLOR_WHITE);
    if (!ticked) return;
    VWLine(surface, x + 2, y + 5, x + 4, y + 8, COLOR_BLACK);
    VWLine(surface, x + 4, y + 8, x + 8, y + 2, COLOR_BLACK);
}

// "Winnable deals only": a box to tick, its words and its key beside it (in the strip, the box over
// its words, its key after them).
void drawWinnableOnly(Surface& surface, const ButtonPlace& place, const assist::PanelView& view, os::PanelForm form)
{
    const std::string key = std::string("(") + place.key + ")";
    const std::string words = label(place.button, view, form);
    if (form == os::PanelForm::Strip) {
        // One is added because right is inclusive: with left 3 and right PANEL_STRIP_WIDTH - 4 the
        // middle is PANEL_STRIP_WIDTH / 2.
        const int32_t middle = (place.left + place.right + 1) / 2;
        drawCheckBox(surface, middle - kCheckBoxSize / 2, place.top + 1, view.winnableOnly);
        write(smallFont(), surface, middle, place.top + 14, words, COLOR_BLACK, ALIGN_CENTER);
        write(smallFont(), surface, middle, place.top + 26, "only " + key, COLOR_BLACK, ALIGN_CENTER);
        return;
    }
    // The check box ends at left + 10, so four clear pixels separate it from the words at left +
    // 15.
    const int32_t textX = place.left + kCheckBoxSize + 5;
    if (form == os::PanelForm::Under) {
        drawCheckBox(surface, place.left, place.top, view.winnableOnly);
        write(smallFont(), surface, textX, place.top, words + " " + key, COLOR_BLACK, ALIGN_LEFT);
        return;
    }
    drawCheckBox(surface, place.left, place.top + 4, view.winnableOnly);
    write(smallFont(), surface, textX, place.top + 4, words, COLOR_BLACK, ALIGN_LEFT);
    write(smallFont(), surface, textX, place.top + 4 + kLineHeight, key, COLOR_DARK_GREY, ALIGN_LEFT);
}

void drawButton(Surface& surface, const ButtonPlace& place, const assist::PanelView& view, os::PanelForm form,
                KeyPlace keyPlace)
{
    if (place.button == PanelButton::WinnableOnly) {
        drawWinnableOnly(surface, place, view, form);
        return;
    }
    const Pixel ink = available(place.button, view) ? COLOR_BLACK : COLOR_MID_GREY;
    const std::string key = std::string("(") + place.key + ")";
    VWBevelBox(surface, place.left, place.top, place.right, place.bottom, COLOR_CARD_FACE, COLOR_DARK_GREY, COLOR_WHITE, 1);
    const std::string words = label(place.button, view, form);
    if (keyPlace == KeyPlace::Under) {
        const int32_t middle = (place.left + place.right + 1) / 2;
        write(boldFont(), surface, middle, place.top + 3, words, ink, ALIGN_CENTER);
        write(smallFont(), surface, middle, place.top + 15, key, COLOR_DARK_GREY, ALIGN_CENTER);
        return;
    }
    write(boldFont(), surface, place.left + 6, place.top + 4, words, ink, ALIGN_LEFT);
    write(smallFont(), surface, place.right - 5, place.top + 4, key, COLOR_DARK_GREY, ALIGN_RIGHT);
}

// The verdict's words, wrapped to the width, at most `most` lines, centred from the top given.
void writeVerdict(Surface& surface, BitmapFont& font, const std::string& verdict, int32_t width, int32_t top,
                  int32_t lineHeight, int32_t most)
{
    if (verdict.empty()) return;
    // Asks for one line more than may be shown; the loop stops at the smaller of the lines there
    // are and the limit, so an extra one is never drawn.
    GVector<char*>* lines = wrapText(verdict.c_str(), width, font, most + 1);
    for (int32_t i = 0; i < lines->iSize && i < most; ++i) {
        write(font, surface, surface.width / 2, top + i * lineHeight, lines->storage[i], COLOR_BLACK, ALIGN_CENTER);
    }
    releaseWrappedText(lines);
}

// The title, the game number and the verdict over the buttons.
void drawHeading(Surface& surface, const assist::PanelView& view, os::PanelForm form)
{
    const int32_t middle = surface.width / 2;
    if (form == os::PanelForm::Under) {
        // One line: the number and the verdict, or the verdict alone where both are too long.
        std::string line = view.gameNumber;
        // "Game 12" and "Winnable" would give "Game 12: Winnable"; without a number the verdict
        // stands alone, with no colon.
        if (!view.verdict.empty()) line += (line.empty() ? "" : ": ") + view.verdict;
        if (textWidth(smallFont(), line.c_str()) > surface.width - 6) line = view.verdict;
        write(smallFont(), surface, middle, 3, line, COLOR_BLACK, ALIGN_CENTER);
        return;
    }
    if (form == os::PanelForm::Strip) {
        write(boldFont(), surface, middle, 5, "Solver", COLOR_NAVY, ALIGN_CENTER);
        VWLine(surface, 4, 19, surface.width - 5, 19, COLOR_GREY);
        // "Game 123456" is wider than the strip: then the number alone; the verdict in the small face.
        std::string number = view.gameNumber;
        // rfind from position 0 matches only at the very start, so this asks whether the text
        // begins with "Game "; cutting those five characters turns "Game 123456" into "123456".
        if (textWidth(smallFont(), number.c_str()) > surface.width - 4 && number.rfind("Game ", 0) == 0) {
            number = number.substr(5);
        }
        write(smallFont(), surface, middle, 23, number, COLOR_BLACK, ALIGN_CENTER);
        std::string verdict = view.verdict;
        const size_t dots = verdict.find("...");
        if (dots != std::string::npos) verdict.insert(dots, " ");  // "Thinking ..." folds after its word
        // Four lines, 11 pixels apart, start at rows 39, 50, 61 and 72, clear of the first button
        // at 87.
        writeVerdict(surface, smallFont(), verdict, surface.width - 4, 39, 11, 4);
        return;
    }
    write(boldFont(), surface, middle, 6, "Solver", COLOR_NAVY, ALIGN_CENTER);
    VWLine(surface, 6, 20, surface.width - 7, 20, COLOR_GREY);
    write(smallFont(), surface, middle, 26, view.gameNumber, COLOR_BLACK, ALIGN_CENTER);
    writeVerdict(surface, boldFont(), view.verdict, PANEL_WIDTH - 12, 44, kLineHeight, 3);
}

}  // namespace

// The surface must have the size of the form, as the boxes are fixed for it. Both fonts' settings
// are taken before anything is written and put back on return. The background covers the whole
// surface, so it comes before the heading and the buttons.
void drawSolverPanel(Surface& surface, const assist::PanelView& view, os::PanelForm form)
{
    FontState small(smallFont());
    FontState bold(boldFont());
    VWRectangle(surface, 0, 0, surface.width - 1, surface.height - 1, BOX_FRAMED, COLOR_DARK_GREY, COLOR_LIGHT_GREY);
    drawHeading(surface, view, form);
    const FormLayout& layout = formLayout(form);
    for (const ButtonPlace& place : layout.buttons) drawButton(surface, place, view, form, layout.keyPlace);
}

// Takes the point in the picture's pixels and the form that is shown. Edges count as inside, and
// the gaps give None: within the buttons' width in the Beside form, row 111 is still Hint, 112 to
// 117 are nothing, and 118 is Solve.
PanelButton panelButtonAt(int32_t x, int32_t y, os::PanelForm form)
{
    for (const ButtonPlace& place : formLayout(form).buttons) {
        if (x >= place.left && x <= place.right && y >= place.top && y <= place.bottom) return place.button;
    }
    return PanelButton::None;
}

PanelButton panelButtonForKey(char key)
{
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char first.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    // Any form would do, since all three give the same letters to the same buttons; a letter
    // changed in one must be changed in all. Thus s and S both give Solve, and x gives None.
    for (const ButtonPlace& place : formLayout(os::PanelForm::Beside).buttons) {
        if (place.key == upper) return place.button;
    }
    return PanelButton::None;
}
