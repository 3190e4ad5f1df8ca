// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the window picture: the phone enlarged from its art when the picture is new and a key's
// box when it lights or darkens, the display's changed rows enlarged through a colour table, overlays
// laid over them.
#include "platform/window/WindowPicture.h"

#include <algorithm>
#include <cstring>

#include "platform/os/display.h"

namespace window {

namespace {

const uint32_t* colourTable()
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(65536);
        for (uint32_t p = 0; p < 65536; ++p) {
            uint8_t rgb[3];
            os::widen565(static_cast<uint16_t>(p), rgb);
            t[p] = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        }
        return t;
    }();
    return table.data();
}

// Alpha over: the legends are drawn onto the phone.
uint32_t over(uint32_t ground, uint32_t ink)
{
    const uint32_t a = ink >> 24;
    if (a == 0) return ground;
    if (a == 255) return ink;
    auto channel = [&](int shift) {
        const uint32_t g = (ground >> shift) & 0xFF, i = (ink >> shift) & 0xFF;
        return ((g * (255 - a) + i * a + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// The part `box` (window pixels at the scale) of the picture of scale 1 with the legends over it, each
// pixel made a scale x scale block, into `out`, a row every `pitch` pixels.
void enlargeInto(const ArgbPicture& picture, const ArgbPicture* legends, int scale, const Rect& box, uint32_t* out,
                 size_t pitch)
{
    for (int y = box.y; y < box.bottom(); ++y) {
        uint32_t* row = out + size_t(y - box.y) * pitch;
        if (y > box.y && y / scale == (y - 1) / scale) {
            std::memcpy(row, row - pitch, size_t(box.width) * sizeof(uint32_t));
            continue;
        }
        const size_t line = size_t(y / scale) * picture.width;
        for (int x = box.x; x < box.right();) {
            const size_t at = line + size_t(x / scale);
            const int end = std::min(box.right(), (x / scale + 1) * scale);
            uint32_t colour = picture.pixels[at] | 0xFF000000u;
            if (legends != nullptr) colour = over(colour, legends->pixels[at]);
            std::fill(row + (x - box.x), row + (end - box.x), colour);
            x = end;
        }
    }
}

long areaOf(const Rect& r) { return long(r.width) * r.height; }

// Joins parts that overlap, or lie so close that one part costs hardly more than the two; many parts
// (a frame that changed all over) become one.
void joinAreas(std::vector<Rect>* areas)
{
    constexpr size_t kMostAreas = 16;
    constexpr long kFreeJoin = 64;  // display pixels a join may add to the parts
    if (areas->size() > kMostAreas) {
        Rect all;
        for (const Rect& r : *areas) all = unite(all, r);
        areas->assign(1, all);
        return;
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas->size() && !joined; ++i) {
            for (size_t j = i + 1; j < areas->size(); ++j) {
                const Rect& a = (*areas)[i];
                const Rect& b = (*areas)[j];
                const Rect both = unite(a, b);
                if (intersect(a, b).empty() && areaOf(both) > areaOf(a) + areaOf(b) + kFreeJoin) continue;
                (*areas)[i] = both;
                areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
        }
    }
}

const Rect kDisplayArea{0, 0, DISPLAY_WIDTH, DISPLAY_HEIGHT};
// What lies around the phone, or the bare display, when the window is wider for the panel.
constexpr uint32_t kPanelGround = 0xFF3C3C44u;

// Whether two rows of the display are the same, eight bytes at a time: a C library's memcmp may go
// byte by byte (WebAssembly's does), and the rows are compared every frame.
bool sameRow(const uint16_t* a, const uint16_t* b)
{
    static_assert(DISPLAY_WIDTH % 4 == 0, "whole words a row");
    for (int x = 0; x < DISPLAY_WIDTH; x += 4) {
        uint64_t wordA = 0, wordB = 0;
        std::memcpy(&wordA, a + x, sizeof wordA);
        std::memcpy(&wordB, b + x, sizeof wordB);
        if (wordA != wordB) return false;
    }
    return true;
}

}  // namespace

uint32_t argbOf565(uint16_t pixel) { return colourTable()[pixel]; }

WindowPicture::WindowPicture() : shown_(size_t(DISPLAY_WIDTH) * DISPLAY_HEIGHT, 0) { configure(1, Skin::None); }

void WindowPicture::setArt(std::shared_ptr<const SkinArt> art)
{
    art_ = std::move(art);
    configure(layout_.scale, layout_.skin, layout_.panelForm);
}

void WindowPicture::configure(int scale, Skin skin, std::optional<os::PanelForm> panel)
{
    const std::optional<os::PanelForm> shown = layout_.panelForm;
    layout_ = windowLayout(scale, art_ != nullptr ? skin : Skin::None, panel);
    // A picture of another form is not this one's.
    if (layout_.panelForm != shown) panel_.clear();
    paintInto(nullptr, 0);
}

void WindowPicture::configure(int scale, Skin skin, bool panel)
{
    configure(scale, skin, panel ? std::optional<os::PanelForm>(os::PanelForm::Beside) : std::nullopt);
}

void WindowPicture::paintInto(uint32_t* pixels, size_t pitch)
{
    // The picture's own memory is made at the next update, so that a picture soon painted elsewhere
    // never holds a second copy.
    std::vector<uint32_t>().swap(pixels_);
    target_ = pixels;
    pitch_ = pixels != nullptr ? pitch : size_t(layout_.width);
    repaintAll_ = true;
}

const SkinPictures* WindowPicture::pictures() const
{
    if (art_ == nullptr) return nullptr;
    if (layout_.skin == Skin::Phone) return &art_->phone;
    if (layout_.skin == Skin::Landscape) return &art_->landscape;
    return nullptr;
}

bool WindowPicture::showsPhone() const { return pictures() != nullptr; }

// A part of the phone enlarged from the art, with the keys in it dark or lit.
void WindowPicture::paintSkin(const Rect& area, bool lit)
{
    const SkinPictures& art = *pictures();
    const ArgbPicture* legends = legendsShown_ ? (touchLegends_ ? &art.touchLegends : &art.legends) : nullptr;
    enlargeInto(lit ? art.lit : art.body, legends, layout_.scale, area, row(area.y) + area.x, pitch_);
}

// Everything but the display, the keys dark: the phone, and the ground beside it (or around the bare
// display) where the window is wider for the panel.
void WindowPicture::paintSkinAndGround()
{
    Rect phone;
    if (showsPhone()) {
        const ArgbPicture& body = pictures()->body;
        phone = intersect(Rect{0, 0, body.width * layout_.scale, body.height * layout_.scale},
                          Rect{0, 0, layout_.width, layout_.height});
        paintSkin(phone, false);
    }
    if (!panelShown()) return;
    for (int y = 0; y < layout_.height; ++y) {
        uint32_t* line = row(y);
        const int from = y < phone.bottom() ? phone.right() : 0;
        std::fill(line + from, line + layout_.width, kPanelGround);
    }
}

void WindowPicture::setPanel(const os::PanelPicture& panel)
{
    const os::PanelSize size = os::panelSize(panel.form);
    if (panel.form != panelForm() || panel.pixels.size() != size_t(size.width) * size.height) return;
    if (panel.pixels == panel_) return;
    panel_ = panel.pixels;
    panelChanged_ = true;
}

void WindowPicture::paintPanel()
{
    const Rect& p = layout_.panel;
    const int s = layout_.scale;
    const os::PanelSize size = os::panelSize(panelForm());
    const uint32_t* table = colourTable();
    for (int y = 0; y < size.height; ++y) {
        uint32_t* out = row(p.y + y * s) + p.x;
        for (int x = 0; x < size.width; ++x) {
            const uint32_t colour = panel_.empty() ? kPanelGround : table[panel_[size_t(y) * size.width + x]];
            std::fill(out + x * s, out + (x + 1) * s, colour);
        }
        for (int k = 1; k < s; ++k) std::memcpy(out + size_t(k) * pitch_, out, size_t(p.width) * sizeof(uint32_t));
    }
}

void WindowPicture::setLegendsShown(bool shown)
{
    if (shown == legendsShown_) return;
    legendsShown_ = shown;
    repaintAll_ = true;
}

void WindowPicture::setTouchLegends(bool touch)
{
    if (touch == touchLegends_) return;
    touchLegends_ = touch;
    if (legendsShown_) repaintAll_ = true;
}

void WindowPicture::setKeyLit(int keyIndex, bool lit)
{
    if (keyIndex >= 0 && keyIndex < kMaxKeys) lit_[size_t(keyIndex)] = lit;
}

bool WindowPicture::keyLit(int keyIndex) const { return keyIndex >= 0 && keyIndex < kMaxKeys && lit_[size_t(keyIndex)]; }

void WindowPicture::setOverlay(int layer, const os::DisplayOverlay* overlay)
{
    if (layer < 0 || layer >= os::OVERLAY_LAYER_COUNT) return;
    const size_t size = overlay != nullptr && overlay->width > 0 && overlay->height > 0
                            ? size_t(overlay->width) * size_t(overlay->height)
                            : 0;
    if (size == 0 || overlay->pixels.size() != size || overlay->opaque.size() != size) overlay = nullptr;
    if (overlay != nullptr) overlays_[layer] = *overlay;
    else if (!overlays_[layer]) return;
    else overlays_[layer].reset();
    overlayChanged_[layer] = true;
}

Rect WindowPicture::overlayArea(int layer) const
{
    const std::optional<os::DisplayOverlay>& o = overlays_[layer];
    if (!o) return Rect{};
    return intersect(Rect{o->x, o->y, o->width, o->height}, kDisplayArea);
}

// The runs of rows that differ from what was painted, each from its first to its last differing column.
void WindowPicture::addChangedDisplayRows(const uint16_t* display, std::vector<Rect>* areas) const
{
    Rect run;
    for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
        const uint16_t* now = display + size_t(y) * DISPLAY_WIDTH;
        const uint16_t* was = shown_.data() + size_t(y) * DISPLAY_WIDTH;
        if (sameRow(now, was)) {
            if (!run.empty()) areas->push_back(run);
            run = Rect{};
            continue;
        }
        int first = 0, last = DISPLAY_WIDTH - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        run = unite(run, Rect{first, y, last - first + 1, 1});
    }
    if (!run.empty()) areas->push_back(run);
}

void WindowPicture::paintDisplay(const uint16_t* display, const Rect& area)
{
    const uint32_t* table = colourTable();
    const int s = layout_.scale;
    uint16_t line[DISPLAY_WIDTH];
    for (int y = area.y; y < area.bottom(); ++y) {
        std::memcpy(line + area.x, display + size_t(y) * DISPLAY_WIDTH + area.x, size_t(area.width) * sizeof(uint16_t));
        for (const std::optional<os::DisplayOverlay>& o : overlays_) {
            if (!o || y < o->y || y >= o->y + o->height) continue;
            const int from = std::max(area.x, o->x), to = std::min(area.right(), o->x + o->width);
            const size_t at = size_t(y - o->y) * o->width;
            for (int x = from; x < to; ++x) {
                if (o->opaque[at + (x - o->x)] != 0) line[x] = o->pixels[at + (x - o->x)];
            }
        }
        uint32_t* out = row(layout_.display.y + y * s) + layout_.display.x + area.x * s;
        uint32_t* o = out;
        for (int x = area.x; x < area.right(); ++x) {
            const uint32_t colour = table[line[x]];
            for (int k = 0; k < s; ++k) *o++ = colour;
        }
        for (int k = 1; k < s; ++k) std::memcpy(out + size_t(k) * pitch_, out, size_t(area.width) * s * sizeof(uint32_t));
    }
}

Rect WindowPicture::update(const uint16_t* display)
{
    if (target_ == nullptr) {
        pixels_.assign(size_t(layout_.width) * layout_.height, 0xFF000000u);
        target_ = pixels_.data();
    }
    std::vector<Rect> displayAreas;  // in display pixels
    if (repaintAll_) {
        paintSkinAndGround();
        litShown_.reset();
        displayAreas.push_back(kDisplayArea);
    } else {
        addChangedDisplayRows(display, &displayAreas);
    }
    for (int layer = 0; layer < os::OVERLAY_LAYER_COUNT; ++layer) {
        if (!overlayChanged_[layer] && !repaintAll_) continue;
        for (const Rect& r : {overlayShown_[layer], overlayArea(layer)}) {
            if (!r.empty()) displayAreas.push_back(r);
        }
        overlayShown_[layer] = overlayArea(layer);
        overlayChanged_[layer] = false;
    }
    joinAreas(&displayAreas);
    painted_.clear();
    const Rect& d = layout_.display;
    const int s = layout_.scale;
    for (const Rect& area : displayAreas) {
        paintDisplay(display, area);
        painted_.push_back(Rect{d.x + area.x * s, d.y + area.y * s, area.width * s, area.height * s});
    }
    if (!displayAreas.empty()) std::memcpy(shown_.data(), display, shown_.size() * sizeof(uint16_t));
    if (panelShown() && (panelChanged_ || repaintAll_)) {
        paintPanel();
        painted_.push_back(layout_.panel);
    }
    panelChanged_ = false;
    for (const KeyArea& key : layout_.keys) {
        const size_t i = size_t(key.index);
        if (lit_[i] == litShown_[i] || !showsPhone()) continue;
        paintSkin(key.box, lit_[i]);
        litShown_[i] = lit_[i];
        painted_.push_back(key.box);
    }
    if (repaintAll_) painted_.assign(1, Rect{0, 0, layout_.width, layout_.height});
    repaintAll_ = false;
    Rect all;
    for (const Rect& r : painted_) all = unite(all, r);
    return all;
}

std::vector<uint8_t> WindowPicture::rgb() const
{
    std::vector<uint8_t> out(size_t(width()) * height() * 3);
    if (target_ == nullptr) return out;  // not painted yet: black
    uint8_t* o = out.data();
    for (int y = 0; y < height(); ++y) {
        const uint32_t* line = target_ + size_t(y) * pitch_;
        for (int x = 0; x < width(); ++x, o += 3) {
            o[0] = static_cast<uint8_t>(line[x] >> 16);
            o[1] = static_cast<uint8_t>(line[x] >> 8);
            o[2] = static_cast<uint8_t>(line[x]);
        }
    }
    return out;
}

}  // namespace window
