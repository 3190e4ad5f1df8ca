// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the side panel.
#include "app/SolverPanelPicture.h"

#include <cctype>
#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"

namespace {

struct ButtonPlace {
    PanelButton button;
    char key;
    int32_t top;
};

constexpr int32_t kButtonLeft = 8;
constexpr int32_t kButtonRight = PANEL_WIDTH - 9;
constexpr int32_t kButtonHeight = 20;
constexpr ButtonPlace kButtons[] = {
    {PanelButton::Hint, 'H', 92},
    {PanelButton::Solve, 'S', 118},
    {PanelButton::Rewind, 'R', 144},
    {PanelButton::WinnableOnly, 'W', 182},
};
constexpr int32_t kVerdictTop = 44;
constexpr int32_t kLineHeight = 13;

// The fonts are shared with the game's own screens: what the panel sets is put back.
class FontState {
public:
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

void write(BitmapFont& font, Surface& surface, int32_t x, int32_t y, const std::string& text, Pixel ink, TextAlign align)
{
    font.inkColor = ink;
    font.transparent = true;
    drawText(font, surface, x, y, text.c_str(), align);
}

std::string label(PanelButton button, const assist::PanelView& view)
{
    switch (button) {
        case PanelButton::Hint: return "Hint";
        case PanelButton::Solve: return view.solving ? "Stop" : "Solve";
        case PanelButton::Rewind: return "Rewind";
        case PanelButton::WinnableOnly: return "Winnable deals only";
        case PanelButton::None: break;
    }
    return {};
}

bool available(PanelButton button, const assist::PanelView& view)
{
    switch (button) {
        case PanelButton::Hint: return view.hintAvailable;
        case PanelButton::Solve: return view.solveAvailable || view.solving;
        case PanelButton::Rewind: return view.rewindAvailable;
        case PanelButton::WinnableOnly: return true;
        case PanelButton::None: break;
    }
    return false;
}

void drawButton(Surface& surface, const ButtonPlace& place, const assist::PanelView& view)
{
    int32_t bottom = place.top + kButtonHeight - 1;
    Pixel ink = available(place.button, view) ? COLOR_BLACK : COLOR_MID_GREY;
    std::string key = std::string("(") + place.key + ")";
    if (place.button == PanelButton::WinnableOnly) {
        // A box to tick, its key under it.
        VWRectangle(surface, kButtonLeft, place.top + 4, kButtonLeft + 10, place.top + 14, BOX_FRAMED, COLOR_DARK_GREY,
                    COLOR_WHITE);
        if (view.winnableOnly) {
            VWLine(surface, kButtonLeft + 2, place.top + 9, kButtonLeft + 4, place.top + 12, COLOR_BLACK);
            VWLine(surface, kButtonLeft + 4, place.top + 12, kButtonLeft + 8, place.top + 6, COLOR_BLACK);
        }
        write(smallFont(), surface, kButtonLeft + 15, place.top + 4, label(place.button, view), ink, ALIGN_LEFT);
        write(smallFont(), surface, kButtonLeft + 15, place.top + 4 + kLineHeight, key, COLOR_DARK_GREY, ALIGN_LEFT);
        return;
    }
    VWBevelBox(surface, kButtonLeft, place.top, kButtonRight, bottom, COLOR_CARD_FACE, COLOR_DARK_GREY, COLOR_WHITE, 1);
    write(boldFont(), surface, kButtonLeft + 6, place.top + 4, label(place.button, view), ink, ALIGN_LEFT);
    write(smallFont(), surface, kButtonRight - 5, place.top + 4, key, COLOR_DARK_GREY, ALIGN_RIGHT);
}

}  // namespace

void drawSolverPanel(Surface& surface, const assist::PanelView& view)
{
    FontState small(smallFont());
    FontState bold(boldFont());
    VWRectangle(surface, 0, 0, surface.width - 1, surface.height - 1, BOX_FRAMED, COLOR_DARK_GREY, COLOR_LIGHT_GREY);
    write(boldFont(), surface, PANEL_WIDTH / 2, 6, "Solver", COLOR_NAVY, ALIGN_CENTER);
    VWLine(surface, 6, 20, PANEL_WIDTH - 7, 20, COLOR_GREY);
    write(smallFont(), surface, PANEL_WIDTH / 2, 26, view.gameNumber, COLOR_BLACK, ALIGN_CENTER);
    if (!view.verdict.empty()) {
        GVector<char*>* lines = wrapText(view.verdict.c_str(), PANEL_WIDTH - 12, boldFont(), 4);
        for (int32_t i = 0; i < lines->iSize && i < 3; ++i) {
            write(boldFont(), surface, PANEL_WIDTH / 2, kVerdictTop + i * kLineHeight, lines->storage[i], COLOR_BLACK,
                  ALIGN_CENTER);
        }
        releaseWrappedText(lines);
    }
    for (const ButtonPlace& place : kButtons) drawButton(surface, place, view);
}

PanelButton panelButtonAt(int32_t x, int32_t y)
{
    for (const ButtonPlace& place : kButtons) {
        if (x >= kButtonLeft && x <= kButtonRight && y >= place.top && y < place.top + kButtonHeight) return place.button;
    }
    return PanelButton::None;
}

PanelButton panelButtonForKey(char key)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const ButtonPlace& place : kButtons) {
        if (place.key == upper) return place.button;
    }
    return PanelButton::None;
}
