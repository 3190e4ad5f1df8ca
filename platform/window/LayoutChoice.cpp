// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the layout that fits a room best.
#include "platform/window/LayoutChoice.h"

#include <algorithm>
#include <vector>

namespace window {

namespace {

// Below this scale the drawn keys are too small to hit: the bare display shows the game larger.
constexpr int kSmallestKeyedScale = 2;

using Form = std::optional<os::PanelForm>;

struct Room {
    int width;
    int height;
    int frameHeight;
    bool holds(const WindowLayout& layout) const
    {
        return layout.width <= width && layout.height + frameHeight <= height;
    }
};

// The largest scale up to `most` at which the layout fits; 0 when not even scale 1 does.
int largestFitting(const Room& room, Skin skin, Form form, int most)
{
    for (int scale = most; scale >= 1; --scale) {
        if (room.holds(windowLayout(scale, skin, form))) return scale;
    }
    return 0;
}

// The panel's forms in the order they are preferred: the one with room for its words first.
const std::vector<Form>& panelForms()
{
    static const std::vector<Form> forms = {os::PanelForm::Beside, os::PanelForm::Strip, os::PanelForm::Under};
    return forms;
}

struct Candidate {
    Skin skin;
    Form form;
    int scale;  // 0: does not fit
};

// A skin's best fit: with the panel in its best-fitting form where it is asked for, or where it is
// left to the room and costs no scale; without it otherwise.
Candidate bestFor(const Room& room, Skin skin, std::optional<bool> panel, int most)
{
    Candidate without{skin, std::nullopt, largestFitting(room, skin, std::nullopt, most)};
    if (panel == false) return without;
    Candidate with{skin, std::nullopt, 0};
    for (const Form& form : panelForms()) {
        const int scale = largestFitting(room, skin, form, most);
        if (scale > with.scale) with = Candidate{skin, form, scale};
    }
    if (panel == true) return with.scale > 0 ? with : Candidate{skin, panelForms().front(), 0};
    return with.scale > 0 && with.scale >= without.scale ? with : without;
}

std::vector<Skin> skinsFor(const LayoutWish& wish)
{
    if (wish.skin) return {wish.haveArt || *wish.skin == Skin::None ? *wish.skin : Skin::None};
    if (!wish.haveArt) return {Skin::None};
    return {Skin::Phone, Skin::Landscape};
}

LayoutChoice choiceOf(const Candidate& c) { return LayoutChoice{c.skin, std::max(c.scale, 1), c.form, std::string()}; }

// The best of the skins, the first on equal scales.
Candidate bestOf(const Room& room, const std::vector<Skin>& skins, std::optional<bool> panel, int most)
{
    Candidate best{skins.front(), std::nullopt, -1};
    for (Skin skin : skins) {
        const Candidate c = bestFor(room, skin, panel, most);
        if (c.scale > best.scale) best = c;
    }
    return best;
}

}  // namespace

LayoutChoice chooseLayout(const LayoutWish& wish, int width, int height)
{
    const Room room{width, height, wish.frameHeight};
    const std::vector<Skin> skins = skinsFor(wish);
    if (wish.scale > 0) {
        const int asked = std::clamp(wish.scale, 1, MAXIMUM_SCALE);
        // Where it fits, the scale asked for, in the first skin and panel form that fit at it.
        for (Skin skin : skins) {
            const Candidate c = bestFor(room, skin, wish.panel, asked);
            if (c.scale == asked) return choiceOf(c);
        }
        // Larger than the room: the largest that fits, and a note saying so.
        LayoutChoice choice = choiceOf(bestOf(room, skins, wish.panel, asked));
        choice.note = "--scale " + std::to_string(wish.scale) + " does not fit the screen (" + std::to_string(width) +
                      " x " + std::to_string(height) + " usable); using " + std::to_string(choice.scale);
        return choice;
    }
    Candidate best = bestOf(room, skins, wish.panel, MAXIMUM_SCALE);
    if (!wish.skin && wish.haveArt) {
        const Candidate bare = bestFor(room, Skin::None, wish.panel, MAXIMUM_SCALE);
        if (best.scale < kSmallestKeyedScale && (bare.scale > best.scale || best.scale == 0)) best = bare;
    }
    return choiceOf(best);
}

WindowLayout layoutOf(const LayoutChoice& choice) { return windowLayout(choice.scale, choice.skin, choice.panel); }

int bareDisplayScale(int width, int height, int frameHeight)
{
    return std::max(0, std::min(width / DISPLAY_WIDTH, (height - frameHeight) / DISPLAY_HEIGHT));
}

}  // namespace window
