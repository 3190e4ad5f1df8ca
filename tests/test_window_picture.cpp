// SPDX-License-Identifier: GPL-3.0-or-later
// The window picture: the layout of the drawn phone and its JSON, every scale the first enlarged
// whole, the display's colours, overlays and lit keys, and painting only what changed with the same
// result as painting everything.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "platform/os/png.h"
#include "platform/os/display.h"
#include "platform/os/keytable.h"
#include "SkinArtSupport.h"
#include "platform/window/SkinArt.h"
#include "platform/window/SkinLayout.h"
#include "platform/window/WindowPicture.h"

using window::Rect;
using window::Skin;
using window::WindowPicture;

namespace {

// The low 16 bits of the multiplier are odd, and the 176 * 220 = 38720 pixels are fewer than
// 65536, so no two pixels of one pattern share a value. A pixel painted in the wrong place
// therefore shows up as a wrong colour. With seed 7 the first three pixels are 7, 31160 and 62313.
std::vector<uint16_t> pattern(uint32_t seed)
{
    std::vector<uint16_t> display(176 * 220);
    for (size_t i = 0; i < display.size(); ++i) display[i] = static_cast<uint16_t>(i * 2654435761u + seed);
    return display;
}

// The corner left see-through is the top left one, so a test can tell an overlay that honours the
// opaque flags from one copied as a block. A square of size 1 has only that corner and covers
// nothing.
os::DisplayOverlay square(int x, int y, int size, uint16_t colour)
{
    os::DisplayOverlay o;
    o.x = x;
    o.y = y;
    o.width = o.height = size;
    o.pixels.assign(size_t(size) * size, colour);
    o.opaque.assign(size_t(size) * size, 1);
    o.opaque[0] = 0;  // one see-through corner
    return o;
}

// A picture of the state built from nothing, painted whole.
struct PictureState {
    int scale = 1;
    Skin skin = Skin::Phone;
    bool legends = true;
    bool touch = false;
    // Indexes into the table of phone keys, as keyIndex gives them.
    std::set<int> lit;
    // Pairs of layer and overlay, set in the order they stand here. A layer should appear once, or
    // the later entry is set over the earlier one.
    std::vector<std::pair<int, os::DisplayOverlay>> overlays;
};

// This is the reference the other tests compare with: a new picture has nothing painted yet, so
// its first update paints everything. The copy takes width * height pixels in one run, which holds
// because a picture in its own memory has a pitch equal to its width.
std::vector<uint32_t> freshPicture(const PictureState& s, const std::vector<uint16_t>& display)
{
    WindowPicture picture;
    // The art has to come before configure: without it the phone skin falls back to the bare
    // display, and the size would be different too.
    picture.setArt(testing_support::committedSkinArt());
    picture.configure(s.scale, s.skin);
    picture.setLegendsShown(s.legends);
    picture.setTouchLegends(s.touch);
    for (int key : s.lit) picture.setKeyLit(key, true);
    for (const auto& [layer, o] : s.overlays) picture.setOverlay(layer, &o);
    picture.update(display.data());
    return std::vector<uint32_t>(picture.pixels(), picture.pixels() + size_t(picture.width()) * picture.height());
}

// The index is the distance of the found entry from the start of the key table, and -1 stands for
// an unknown name. Callers that cast the result to size_t to index a layout's keys need a name the
// table has.
int keyIndex(const char* name)
{
    const os::PhoneKey* key = os::findPhoneKey(name);
    return key == nullptr ? -1 : static_cast<int>(key - os::phoneKeys());
}

TEST(WindowLayout, ThePhoneHoldsEveryKeyOnceApartFromTheOthersAndTheDisplay)
{
    const window::WindowLayout one = window::windowLayout(1, Skin::Phone);
    EXPECT_EQ(one.width, window::SKIN_WIDTH);
    EXPECT_EQ(one.height, window::SKIN_HEIGHT);
    ASSERT_EQ(static_cast<int>(one.keys.size()), os::phoneKeyCount());
    std::set<std::string> names;
    const Rect whole{0, 0, one.width, one.height};
    for (size_t i = 0; i < one.keys.size(); ++i) {
        const window::KeyArea& a = one.keys[i];
        SCOPED_TRACE(a.key->name);
        // The second part of what insert returns is false when the name is already in the set, so
        // a key laid out twice fails here.
        EXPECT_TRUE(names.insert(a.key->name).second);
        EXPECT_EQ(&os::phoneKeys()[a.index], a.key);
        // Cutting a box to the picture leaves it unchanged only when no part of it lies outside.
        EXPECT_EQ(window::intersect(a.box, whole), a.box) << "inside the picture";
        EXPECT_TRUE(window::intersect(a.box, one.display).empty()) << "off the display";
        // Starting at i + 1 compares each pair of keys once and no key with itself.
        for (size_t j = i + 1; j < one.keys.size(); ++j) {
            EXPECT_TRUE(window::intersect(a.box, one.keys[j].box).empty()) << "apart from " << one.keys[j].key->name;
        }
    }
    const window::WindowLayout three = window::windowLayout(3, Skin::Phone);
    EXPECT_EQ(three.display, one.display.scaled(3));
    // Comparing by position also requires the keys to come in the same order at both scales.
    for (size_t i = 0; i < one.keys.size(); ++i) EXPECT_EQ(three.keys[i].box, one.keys[i].box.scaled(3));

    const window::WindowLayout bare = window::windowLayout(2, Skin::None);
    // The bare display at scale 2 is 2 * 176 = 352 wide and 2 * 220 = 440 high, with no border
    // around it.
    EXPECT_EQ(bare.width, 352);
    EXPECT_EQ(bare.height, 440);
    EXPECT_EQ(bare.display, (Rect{0, 0, 352, 440}));
    EXPECT_TRUE(bare.keys.empty());
}

TEST(WindowLayout, WhatIsUnderAWindowPoint)
{
    const window::WindowLayout layout = window::windowLayout(3, Skin::Phone);
    const Rect d = layout.display;
    window::Hit hit = window::hitAt(layout, d.x, d.y);
    EXPECT_EQ(hit.kind, window::Hit::Display);
    EXPECT_EQ(hit.x, 0);
    EXPECT_EQ(hit.y, 0);
    // The last window pixel of the display still belongs to its last column and row: at scale 3
    // the offsets are 527 and 659, and divided by 3 they give 175 and 219.
    hit = window::hitAt(layout, d.right() - 1, d.bottom() - 1);
    EXPECT_EQ(hit.x, 175);
    EXPECT_EQ(hit.y, 219);
    // An offset that is no multiple of the scale rounds down: 302 / 3 gives column 100, and 150 /
    // 3 gives row 50.
    hit = window::hitAt(layout, d.x + 3 * 100 + 2, d.y + 3 * 50);
    EXPECT_EQ(hit.x, 100);
    EXPECT_EQ(hit.y, 50);
    for (const window::KeyArea& a : layout.keys) {
        // The top right corner of the box is tried because the whole rectangle has to answer for
        // the key, and right() - 1 is the last column still inside it.
        window::Hit k = window::hitAt(layout, a.box.right() - 1, a.box.y);
        ASSERT_EQ(k.kind, window::Hit::Key) << a.key->name;
        EXPECT_EQ(k.key->key, a.key);
    }
    EXPECT_EQ(window::hitAt(layout, 1, 1).kind, window::Hit::Nothing) << "the body's corner";
    int x = 0, y = 0;
    // One window pixel left of the display has to become -1. Plain integer division would turn -1
    // / 3 into 0 and pull the stroke back onto the display, so the conversion must round down.
    // Below, the offset 660 / 3 gives 220, one past the last row.
    window::displayPointAt(layout, d.x - 1, d.bottom(), &x, &y);
    EXPECT_EQ(x, -1) << "a stroke beyond the display goes on outside it";
    EXPECT_EQ(y, 220);
}

TEST(WindowLayout, ThePanelUnderThePhoneOrTheDisplayInTheMiddle)
{
    for (const Skin skin : {Skin::Phone, Skin::Landscape, Skin::None}) {
        SCOPED_TRACE(window::skinName(skin));
        const window::WindowLayout alone = window::windowLayout(2, skin);
        const window::WindowLayout below = window::windowLayout(2, skin, os::PanelForm::Under);
        // The gap is defined at scale 1 and depends on whether a phone or the bare display is next
        // to the panel, so it is doubled here like the other sizes.
        const int gap = 2 * (skin == Skin::None ? window::PANEL_GAP_BESIDE_DISPLAY : window::PANEL_GAP_BESIDE_PHONE);
        EXPECT_EQ(below.display, alone.display);
        EXPECT_EQ(below.width, std::max(alone.width, 2 * os::PANEL_BAR_WIDTH));
        // The panel is centred on the width of the whole picture, which is the wider of the skin
        // and the bar, so its x cannot become negative. It starts one gap below the skin, and the
        // same gap follows beneath it.
        EXPECT_EQ(below.panel, (Rect{(below.width - 2 * os::PANEL_BAR_WIDTH) / 2, alone.height + gap, 2 * os::PANEL_BAR_WIDTH,
                                     2 * os::PANEL_BAR_HEIGHT}));
        EXPECT_EQ(below.height, below.panel.bottom() + gap);
        // Hits on the panel are given in window pixels from its corner, unlike those on the
        // display: at scale 2 an offset of 10 stays 10 and does not become 5.
        const window::Hit hit = window::hitAt(below, below.panel.x + 10, below.panel.y + 20);
        EXPECT_EQ(hit.kind, window::Hit::Panel);
        EXPECT_EQ(hit.x, 10);
        EXPECT_EQ(hit.y, 20);
        EXPECT_EQ(window::windowLayout(2, skin, os::PanelForm::Beside).panel, window::windowLayout(2, skin, true).panel);
        // The strip beside, as tall as the panel beside, narrower.
        const window::WindowLayout strip = window::windowLayout(2, skin, os::PanelForm::Strip);
        EXPECT_EQ(strip.panel.width, 2 * os::PANEL_STRIP_WIDTH);
        EXPECT_EQ(strip.panel.height, 2 * os::PANEL_HEIGHT);
        // The strip's layout is wider than the skin alone by the strip itself and two gaps.
        EXPECT_EQ(strip.width, alone.width + 2 * gap + 2 * os::PANEL_STRIP_WIDTH);
    }
}

TEST(WindowLayout, PrintLayoutPrintsItAsJson)
{
    using testing_support::runCommand;
    for (const auto& [scale, skin] :
         {std::pair<int, Skin>{1, Skin::Phone}, {3, Skin::Phone}, {2, Skin::None}, {2, Skin::Landscape}}) {
        const std::string skinWord = window::skinName(skin);
        SCOPED_TRACE(std::to_string(scale) + " " + skinWord);
        testing_support::CommandResult result = runCommand(
            {FREECELL_BINARY, "--print-layout", "--scale", std::to_string(scale), "--skin", skinWord},
            testing_support::environmentWith({}, {}), testing_support::milliseconds(30000));
        ASSERT_EQ(result.status, 0);
        // The parser throws on anything that is not JSON, so stray text around the layout in the
        // output fails the test here.
        nlohmann::json json = nlohmann::json::parse(result.output);
        const window::WindowLayout layout = window::windowLayout(scale, skin);
        EXPECT_EQ(json["width"], layout.width);
        EXPECT_EQ(json["height"], layout.height);
        EXPECT_EQ(json["display"], (nlohmann::json{{"x", layout.display.x}, {"y", layout.display.y},
                                                   {"width", layout.display.width}, {"height", layout.display.height}}));
        // The sizes are compared before the names: with equal counts and every key of the layout
        // found below, the output cannot hold a key the layout lacks. A missing name reads as null
        // and compares unequal.
        ASSERT_EQ(json["keys"].size(), layout.keys.size());
        for (const window::KeyArea& a : layout.keys) {
            EXPECT_EQ(json["keys"][a.key->name], (nlohmann::json{{"x", a.box.x}, {"y", a.box.y},
                                                                 {"width", a.box.width}, {"height", a.box.height}}));
        }
    }
    testing_support::CommandResult bad = runCommand({FREECELL_BINARY, "--print-layout", "--skin", "purple"},
                                                    testing_support::environmentWith({}, {}),
                                                    testing_support::milliseconds(30000));
    // An unknown skin name must end the program with status 2 and not fall back to some default
    // skin.
    EXPECT_EQ(bad.status, 2);
}

TEST(WindowPicture, EveryScaleIsTheFirstEnlargedWhole)
{
    const std::vector<uint16_t> display = pattern(7);
    for (Skin skin : {Skin::Phone, Skin::None}) {
        PictureState state;
        state.skin = skin;
        state.lit = {keyIndex("5"), keyIndex("soft2")};
        // The square covers columns 170 to 181 while the display ends at 175, so its cut at the
        // edge is also compared at each scale.
        state.overlays = {{os::OVERLAY_CARRIED_CARD, square(170, 30, 12, 0xF800)}};
        const std::vector<uint32_t> one = freshPicture(state, display);
        const window::WindowLayout base = window::windowLayout(1, skin);
        for (int scale = 2; scale <= 4; ++scale) {
            SCOPED_TRACE(std::to_string(scale));
            state.scale = scale;
            const std::vector<uint32_t> big = freshPicture(state, display);
            const int w = base.width * scale;
            // The sizes must agree before the loop, which uses indexes of the large picture to
            // reach into the small one.
            ASSERT_EQ(big.size(), one.size() * size_t(scale) * scale);
            size_t wrong = 0;
            for (size_t i = 0; i < big.size(); ++i) {
                const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
                // Each pixel is compared with the one it was enlarged from: at scale 3 the pixel
                // (7, 4) must equal (2, 1) of the first scale. Differences are counted, so a
                // broken scale gives one failure and not one for each pixel.
                wrong += big[i] != one[size_t(y / scale) * base.width + x / scale];
            }
            EXPECT_EQ(wrong, 0u);
        }
    }
}

TEST(WindowPicture, TheDisplayShowsAsItsShotDoesAndOverlaysOnlyTheirOpaquePixelsInsideIt)
{
    const std::vector<uint16_t> display = pattern(3);
    PictureState state;
    state.scale = 2;
    // Reaching past the display's right edge, over the phone's body.
    state.overlays = {{os::OVERLAY_HINT, square(170, 100, 10, 0x07E0)}};
    const std::vector<uint32_t> pixels = freshPicture(state, display);
    const window::WindowLayout layout = window::windowLayout(2, Skin::Phone);
    PictureState plain;
    plain.scale = 2;
    const std::vector<uint32_t> without = freshPicture(plain, display);
    for (int y = 0; y < 220; ++y) {
        for (int x = 0; x < 176; ++x) {
            // The overlay reaches column 179, but only columns up to 175 are visited here. Its
            // first pixel, at (170, 100), is see-through, so the display's own colour is expected
            // there.
            const bool covered = x >= 170 && y >= 100 && y < 110 && !(x == 170 && y == 100);
            uint8_t rgb[3];
            os::widen565(covered ? 0x07E0 : display[size_t(y) * 176 + x], rgb);
            const uint32_t expected = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
            // The sample is the lower right pixel of the 2 x 2 block that stands for a display
            // pixel: display pixel (3, 5) is read at offset (7, 11). An enlargement that filled
            // only the upper left of each block would fail.
            const size_t at = size_t(layout.display.y + 2 * y + 1) * layout.width + layout.display.x + 2 * x + 1;
            ASSERT_EQ(pixels[at], expected) << x << "," << y;
        }
    }
    // Past the display the phone shows as it was.
    for (int y = layout.display.y; y < layout.display.bottom(); ++y) {
        for (int x = layout.display.right(); x < layout.width; ++x) {
            ASSERT_EQ(pixels[size_t(y) * layout.width + x], without[size_t(y) * layout.width + x]);
        }
    }
}

// On a touch screen the keys carry the phone's own names where the desktop's stood: only the pixels
// of the two legends differ, those of the phone's names painted as the art has them.
TEST(WindowPicture, TouchLegendsNameThePhonesKeysInPlaceOfTheDesktops)
{
    const std::vector<uint16_t> display = pattern(2);
    const window::SkinArt& art = *testing_support::committedSkinArt();
    for (Skin skin : {Skin::Phone, Skin::Landscape}) {
        SCOPED_TRACE(window::skinName(skin));
        const window::SkinPictures& p = skin == Skin::Phone ? art.phone : art.landscape;
        PictureState desktop;
        desktop.skin = skin;
        PictureState touch = desktop;
        touch.touch = true;
        const std::vector<uint32_t> a = freshPicture(desktop, display), b = freshPicture(touch, display);
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // The pictures are at scale 1, so one index i addresses the same pixel in the painted
            // picture and in the art. A nonzero alpha in either legend picture marks the places
            // where the two may differ.
            const bool legend = (p.legends.pixels[i] >> 24) != 0, name = (p.touchLegends.pixels[i] >> 24) != 0;
            if (!legend && !name) {
                ASSERT_EQ(a[i], b[i]) << "pixel " << i;
            }
            // Only fully opaque pixels can be compared with the art directly, since partly
            // transparent ones depend on what lies beneath them.
            if (name && (p.touchLegends.pixels[i] >> 24) == 255) {
                ASSERT_EQ(b[i], p.touchLegends.pixels[i]) << "pixel " << i;
            }
            differing += a[i] != b[i];
        }
        // Without a lower bound the test would also pass if the touch setting had no effect at
        // all.
        EXPECT_GT(differing, 100u);
        PictureState hidden = touch;
        hidden.legends = false;
        desktop.legends = false;
        // Hiding the legends has to win over the choice between the two sets of names.
        EXPECT_EQ(freshPicture(hidden, display), freshPicture(desktop, display)) << "hidden, neither shows";
    }
}

TEST(WindowPicture, LegendsAndLitKeysChangeOnlyTheirPixels)
{
    const std::vector<uint16_t> display = pattern(1);
    PictureState shown;
    PictureState hidden;
    hidden.legends = false;
    const std::vector<uint32_t> with = freshPicture(shown, display);
    const std::vector<uint32_t> without = freshPicture(hidden, display);
    const window::SkinArt& art = *testing_support::committedSkinArt();
    size_t differing = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const bool legend = (art.phone.legends.pixels[i] >> 24) != 0;
        if (!legend) {
            ASSERT_EQ(with[i], without[i]) << "pixel " << i;
        }
        differing += with[i] != without[i];
    }
    EXPECT_GT(differing, 100u);

    PictureState lit;
    lit.lit = {keyIndex("action")};
    const std::vector<uint32_t> lighted = freshPicture(lit, display);
    const window::WindowLayout layout = window::windowLayout(1, Skin::Phone);
    // The index into the key table serves as the index into the layout's keys, which relies on the
    // layout keeping the table's order.
    const Rect box = layout.keys[size_t(keyIndex("action"))].box;
    size_t changed = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const int x = static_cast<int>(i % layout.width), y = static_cast<int>(i / layout.width);
        if (!box.contains(x, y)) {
            ASSERT_EQ(lighted[i], with[i]);
        }
        changed += lighted[i] != with[i];
    }
    // Nothing outside the box may change, and more than half of the pixels inside it must, so a
    // thin outline alone would not count as lit.
    EXPECT_GT(changed, size_t(box.width * box.height / 2)) << "the lit key looks different";
}

TEST(WindowPicture, PaintingOnlyWhatChangedGivesWhatPaintingEverythingGives)
{
    // The fixed seed makes a failing step come back on the next run. The distribution's algorithm
    // is left to the standard library, so another library may produce another sequence.
    std::mt19937 random(1234);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    WindowPicture picture;
    picture.setArt(testing_support::committedSkinArt());
    PictureState state;
    state.scale = 2;
    picture.configure(2, Skin::Phone);
    std::vector<uint16_t> display = pattern(9);
    Rect painted = picture.update(display.data());
    EXPECT_EQ(painted, (Rect{0, 0, picture.width(), picture.height()}));
    EXPECT_TRUE(picture.update(display.data()).empty()) << "nothing changed, nothing painted";

    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const std::vector<uint32_t> before(picture.pixels(), picture.pixels() + size_t(picture.width()) * picture.height());
        switch (pick(0, 4)) {
            case 0: {  // a few display pixels
                // The exclusive or always changes a pixel, but picking the same one twice in a
                // step restores it, and such a step may change nothing.
                for (int n = pick(1, 5); n > 0; --n) display[size_t(pick(0, 219)) * 176 + pick(0, 175)] ^= 0x5555;
                break;
            }
            case 1: {  // an overlay set, moved or cleared
                const int layer = pick(0, os::OVERLAY_LAYER_COUNT - 1);
                // The old entry of the layer is dropped first, so the state keeps at most one
                // overlay per layer. A new one goes to the end, so the reference may set layers in
                // another order than the tested picture did, and the result must not depend on
                // that.
                state.overlays.erase(std::remove_if(state.overlays.begin(), state.overlays.end(),
                                                    [&](const auto& o) { return o.first == layer; }),
                                     state.overlays.end());
                if (pick(0, 2) > 0) {
                    // The position may be negative or near the far edges, so squares hang over any
                    // side of the display or miss it: at x = -10 with size 5 nothing is left to
                    // see.
                    os::DisplayOverlay o = square(pick(-10, 170), pick(-10, 215), pick(1, 30), uint16_t(pick(0, 65535)));
                    state.overlays.push_back({layer, o});
                    picture.setOverlay(layer, &o);
                } else {
                    picture.setOverlay(layer, nullptr);
                }
                break;
            }
            case 2: {  // a key lit or darkened
                const int key = pick(0, os::phoneKeyCount() - 1);
                const bool on = pick(0, 1) == 1;
                picture.setKeyLit(key, on);
                if (on) state.lit.insert(key);
                else state.lit.erase(key);
                break;
            }
            case 3:
                state.legends = !state.legends;
                picture.setLegendsShown(state.legends);
                break;
            default:
                break;  // nothing at all
        }
        painted = picture.update(display.data());
        const std::vector<uint32_t> after(picture.pixels(), picture.pixels() + size_t(picture.width()) * picture.height());
        // The picture changed step by step must equal one built from nothing in the same state, so
        // anything left stale by an earlier step fails here.
        ASSERT_EQ(after, freshPicture(state, display));
        const std::vector<Rect>& areas = picture.paintedAreas();
        Rect all;
        for (size_t a = 0; a < areas.size(); ++a) {
            all = window::unite(all, areas[a]);
            // The parts must not overlap, so no pixel is reported twice.
            for (size_t b = a + 1; b < areas.size(); ++b) ASSERT_TRUE(window::intersect(areas[a], areas[b]).empty());
        }
        ASSERT_EQ(all, painted) << "the parts make up the painted part";
        // This checks the reported parts, not the pixels: whoever copies only those parts to a
        // window would miss a change outside them. The reverse is not demanded, and a part may
        // hold pixels that stayed the same.
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i]) continue;
            const int x = static_cast<int>(i % picture.width()), y = static_cast<int>(i / picture.width());
            ASSERT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const Rect& r) { return r.contains(x, y); }))
                << "a changed pixel outside the painted parts at " << x << "," << y;
        }
    }
}

TEST(WindowPicture, ChangesFarApartArePaintedAsSmallPartsNotThePictureBetweenThem)
{
    WindowPicture picture;
    picture.setArt(testing_support::committedSkinArt());
    picture.configure(4, Skin::Phone);
    std::vector<uint16_t> display = pattern(5);
    picture.update(display.data());
    // A card's corner at the top left, one at the bottom right, and a key lit below the display.
    for (int y = 10; y < 20; ++y) {
        for (int x = 5; x < 25; ++x) display[size_t(y) * 176 + x] ^= 0x1111;
        // The second block lies in rows 200 to 209 and columns 150 to 169, far from the first at
        // rows 10 to 19 and columns 5 to 24.
        for (int x = 150; x < 170; ++x) display[size_t(y + 190) * 176 + x] ^= 0x1111;
    }
    picture.setKeyLit(keyIndex("9"), true);
    const Rect painted = picture.update(display.data());
    const std::vector<Rect>& areas = picture.paintedAreas();
    ASSERT_EQ(areas.size(), 3u);
    long sum = 0;
    for (const Rect& r : areas) sum += long(r.width) * r.height;
    const window::WindowLayout& layout = picture.layout();
    // The first part must fit the changed pixels exactly: 20 x 10 display pixels become 80 x 40
    // window pixels at scale 4. The order counts too, with the display's parts ahead of the key's.
    EXPECT_EQ(areas[0], (Rect{layout.display.x + 4 * 5, layout.display.y + 4 * 10, 4 * 20, 4 * 10}));
    EXPECT_EQ(areas[2], layout.keys[size_t(keyIndex("9"))].box);
    // The value update returns is the box around all the parts. The parts together must take less
    // than a twentieth of it, which is what painting them separately saves.
    EXPECT_LT(sum * 20, long(painted.width) * painted.height);

    // Rows changed all over the display come as one part.
    for (int y = 0; y < 220; y += 2) {
        display[size_t(y) * 176] ^= 0x0F0F;
        display[size_t(y) * 176 + 175] ^= 0x0F0F;
    }
    // Only even rows changed, the last being 218, so the part is 219 rows high and not 220. The
    // unchanged rows between are taken in, and the two outer columns stretch it to the full width.
    EXPECT_EQ(picture.update(display.data()), (Rect{layout.display.x, layout.display.y, 4 * 176, 4 * 219}));
    EXPECT_EQ(picture.paintedAreas().size(), 1u);
}

TEST(WindowPicture, PaintedIntoAnotherMemoryItIsTheSamePictureAndTouchesNothingAround)
{
    PictureState state;
    state.scale = 2;
    state.lit = {keyIndex("up")};
    std::vector<uint16_t> display = pattern(11);
    WindowPicture picture;
    picture.setArt(testing_support::committedSkinArt());
    picture.configure(2, Skin::Phone);
    picture.update(display.data());
    // A window's surface: wider and taller than the picture, which sits at a corner inside it.
    const size_t pitch = size_t(picture.width()) + 7;
    const int left = 3, top = 2;
    constexpr uint32_t kUntouched = 0x12345678u;
    std::vector<uint32_t> surface(pitch * size_t(picture.height() + 5), kUntouched);
    // The pointer is to the picture's top left pixel, not the surface's, and the pitch counts
    // pixels, not bytes. The picture paints straight into this vector, so its storage must not
    // move while it is the target.
    picture.paintInto(&surface[top * pitch + left], pitch);
    picture.setKeyLit(keyIndex("up"), true);
    // Everything is captured by reference, so each call compares the surface and the display as
    // they are at that moment.
    auto check = [&] {
        const std::vector<uint32_t> expected = freshPicture(state, display);
        size_t wrong = 0, touched = 0;
        for (size_t i = 0; i < surface.size(); ++i) {
            // The cast to int comes before the subtraction, so pixels in the left and top margin
            // get negative coordinates instead of wrapping round to huge ones.
            const int x = static_cast<int>(i % pitch) - left, y = static_cast<int>(i / pitch) - top;
            if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height()) {
                wrong += surface[i] != expected[size_t(y) * picture.width() + x];
            } else {
                touched += surface[i] != kUntouched;
            }
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(touched, 0u);
    };
    const Rect whole{0, 0, picture.width(), picture.height()};
    EXPECT_EQ(picture.update(display.data()), whole) << "painted whole at first";
    check();
    display[size_t(100) * 176 + 50] ^= 0x7777;
    // One changed display pixel is two window pixels wide at scale 2.
    EXPECT_EQ(picture.update(display.data()).width, 2) << "then only what changes";
    check();
    EXPECT_EQ(picture.pixels(), &surface[top * pitch + left]);
    EXPECT_EQ(picture.pitch(), pitch);
    std::vector<uint8_t> rgb = picture.rgb();
    // The RGB copy is packed, three bytes for each pixel with red first, and leaves out the
    // surface's spare columns.
    ASSERT_EQ(rgb.size(), size_t(picture.width()) * picture.height() * 3);
    EXPECT_EQ(rgb[0], static_cast<uint8_t>(surface[top * pitch + left] >> 16));

    // Back in its own memory, painted whole again.
    picture.paintInto(nullptr, 0);
    EXPECT_EQ(picture.pitch(), size_t(picture.width()));
    picture.update(display.data());
    EXPECT_EQ(std::vector<uint32_t>(picture.pixels(), picture.pixels() + size_t(picture.width()) * picture.height()),
              freshPicture(state, display));
}

TEST(WindowPicture, WithoutItsArtThePhoneIsTheBareDisplay)
{
    WindowPicture picture;
    picture.configure(2, Skin::Phone);
    // Asking for the phone without art is not an error: the layout reports the skin really used,
    // so callers should read it there and not assume the one they asked for.
    EXPECT_EQ(picture.layout().skin, Skin::None);
    EXPECT_EQ(picture.width(), 352);
    window::SkinArt art;
    std::string error;
    EXPECT_FALSE(window::loadSkinArt("/nonexistent", &art, &error));
    // The message has to name the file that could not be loaded, not just report a failure.
    EXPECT_NE(error.find("skin-phone.png"), std::string::npos) << error;
}

}  // namespace
