// Painting the window picture: the scaled skin kept ready, the display's changed rows enlarged
// through a colour table, overlays laid over them, lit keys copied from the lit skin.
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

// The picture of scale 1 with the legends over it, each pixel made a scale x scale block.
std::vector<uint32_t> enlarge(const ArgbPicture& picture, const ArgbPicture* legends, int scale)
{
    const int w = picture.width * scale;
    std::vector<uint32_t> out(size_t(w) * picture.height * scale);
    for (int y = 0; y < picture.height; ++y) {
        uint32_t* row = &out[size_t(y) * scale * w];
        for (int x = 0; x < picture.width; ++x) {
            const size_t at = size_t(y) * picture.width + x;
            uint32_t colour = picture.pixels[at] | 0xFF000000u;
            if (legends != nullptr) colour = over(colour, legends->pixels[at]);
            std::fill(row + x * scale, row + (x + 1) * scale, colour);
        }
        for (int k = 1; k < scale; ++k) std::memcpy(row + size_t(k) * w, row, size_t(w) * sizeof(uint32_t));
    }
    return out;
}

void copyArea(std::vector<uint32_t>& target, const std::vector<uint32_t>& source, int width, const Rect& area)
{
    for (int y = area.y; y < area.bottom(); ++y) {
        const size_t at = size_t(y) * width + area.x;
        std::memcpy(&target[at], &source[at], size_t(area.width) * sizeof(uint32_t));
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
    configure(layout_.scale, layout_.skin, panelShown());
}

void WindowPicture::configure(int scale, Skin skin, bool panel)
{
    layout_ = windowLayout(scale, art_ != nullptr ? skin : Skin::None, panel);
    pixels_.assign(size_t(layout_.width) * layout_.height, 0xFF000000u);
    prepareSkin();
    repaintAll_ = true;
}

namespace {

// The picture of the skin on the window's ground, which is wider (and may be taller) with the panel.
std::vector<uint32_t> onGround(const std::vector<uint32_t>& picture, int pictureWidth, const WindowLayout& layout)
{
    if (pictureWidth == layout.width) return picture;
    std::vector<uint32_t> out(size_t(layout.width) * layout.height, kPanelGround);
    const int rows = static_cast<int>(picture.size() / size_t(pictureWidth));
    for (int y = 0; y < rows && y < layout.height; ++y) {
        std::memcpy(&out[size_t(y) * layout.width], &picture[size_t(y) * pictureWidth], size_t(pictureWidth) * sizeof(uint32_t));
    }
    return out;
}

}  // namespace

void WindowPicture::prepareSkin()
{
    skin_.clear();
    skinLit_.clear();
    if (layout_.skin != Skin::Phone || art_ == nullptr) {
        // The bare display; with the panel, on the ground.
        if (panelShown()) skin_.assign(size_t(layout_.width) * layout_.height, kPanelGround);
        return;
    }
    const ArgbPicture* legends = legendsShown_ ? &art_->legends : nullptr;
    const int width = art_->body.width * layout_.scale;
    skin_ = onGround(enlarge(art_->body, legends, layout_.scale), width, layout_);
    skinLit_ = onGround(enlarge(art_->lit, legends, layout_.scale), width, layout_);
}

void WindowPicture::setPanel(const os::PanelPicture& panel)
{
    if (panel.pixels.size() != size_t(os::PANEL_WIDTH) * os::PANEL_HEIGHT || panel.pixels == panel_) return;
    panel_ = panel.pixels;
    panelChanged_ = true;
}

void WindowPicture::paintPanel()
{
    const Rect& p = layout_.panel;
    const int s = layout_.scale;
    const uint32_t* table = colourTable();
    for (int y = 0; y < os::PANEL_HEIGHT; ++y) {
        uint32_t* out = &pixels_[size_t(p.y + y * s) * layout_.width + p.x];
        for (int x = 0; x < os::PANEL_WIDTH; ++x) {
            const uint32_t colour = panel_.empty() ? kPanelGround : table[panel_[size_t(y) * os::PANEL_WIDTH + x]];
            std::fill(out + x * s, out + (x + 1) * s, colour);
        }
        for (int k = 1; k < s; ++k) std::memcpy(out + size_t(k) * layout_.width, out, size_t(p.width) * sizeof(uint32_t));
    }
}

void WindowPicture::setLegendsShown(bool shown)
{
    if (shown == legendsShown_) return;
    legendsShown_ = shown;
    prepareSkin();
    repaintAll_ = true;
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

// The rows that differ from what was painted, from the first to the last differing column.
Rect WindowPicture::changedDisplayRows(const uint16_t* display) const
{
    Rect changed;
    for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
        const uint16_t* now = display + size_t(y) * DISPLAY_WIDTH;
        const uint16_t* was = shown_.data() + size_t(y) * DISPLAY_WIDTH;
        if (sameRow(now, was)) continue;
        int first = 0, last = DISPLAY_WIDTH - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        changed = unite(changed, Rect{first, y, last - first + 1, 1});
    }
    return changed;
}

void WindowPicture::paintDisplay(const uint16_t* display, const Rect& area)
{
    const uint32_t* table = colourTable();
    const int s = layout_.scale;
    const int w = layout_.width;
    uint16_t row[DISPLAY_WIDTH];
    for (int y = area.y; y < area.bottom(); ++y) {
        std::memcpy(row + area.x, display + size_t(y) * DISPLAY_WIDTH + area.x, size_t(area.width) * sizeof(uint16_t));
        for (const std::optional<os::DisplayOverlay>& o : overlays_) {
            if (!o || y < o->y || y >= o->y + o->height) continue;
            const int from = std::max(area.x, o->x), to = std::min(area.right(), o->x + o->width);
            const size_t line = size_t(y - o->y) * o->width;
            for (int x = from; x < to; ++x) {
                if (o->opaque[line + (x - o->x)] != 0) row[x] = o->pixels[line + (x - o->x)];
            }
        }
        uint32_t* out = &pixels_[size_t(layout_.display.y + y * s) * w + layout_.display.x + area.x * s];
        uint32_t* o = out;
        for (int x = area.x; x < area.right(); ++x) {
            const uint32_t colour = table[row[x]];
            for (int k = 0; k < s; ++k) *o++ = colour;
        }
        for (int k = 1; k < s; ++k) std::memcpy(out + size_t(k) * w, out, size_t(area.width) * s * sizeof(uint32_t));
    }
}

void WindowPicture::paintKey(const KeyArea& key, bool lit)
{
    copyArea(pixels_, lit ? skinLit_ : skin_, layout_.width, key.box);
}

Rect WindowPicture::update(const uint16_t* display)
{
    Rect displayArea;
    Rect painted;
    if (repaintAll_) {
        if (!skin_.empty()) pixels_ = skin_;
        litShown_.reset();
        displayArea = kDisplayArea;
        painted = Rect{0, 0, layout_.width, layout_.height};
    } else {
        displayArea = changedDisplayRows(display);
    }
    for (int layer = 0; layer < os::OVERLAY_LAYER_COUNT; ++layer) {
        if (!overlayChanged_[layer] && !repaintAll_) continue;
        displayArea = unite(displayArea, unite(overlayShown_[layer], overlayArea(layer)));
        overlayShown_[layer] = overlayArea(layer);
        overlayChanged_[layer] = false;
    }
    if (!displayArea.empty()) {
        paintDisplay(display, displayArea);
        std::memcpy(shown_.data(), display, shown_.size() * sizeof(uint16_t));
        const Rect& d = layout_.display;
        const int s = layout_.scale;
        painted = unite(painted, Rect{d.x + displayArea.x * s, d.y + displayArea.y * s, displayArea.width * s,
                                      displayArea.height * s});
    }
    if (panelShown() && (panelChanged_ || repaintAll_)) {
        paintPanel();
        painted = unite(painted, layout_.panel);
    }
    panelChanged_ = false;
    if (!skin_.empty()) {
        for (const KeyArea& key : layout_.keys) {
            const size_t i = size_t(key.index);
            if (lit_[i] == litShown_[i]) continue;
            paintKey(key, lit_[i]);
            litShown_[i] = lit_[i];
            painted = unite(painted, key.box);
        }
    }
    repaintAll_ = false;
    return painted;
}

std::vector<uint8_t> WindowPicture::rgb() const
{
    std::vector<uint8_t> out(pixels_.size() * 3);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        out[i * 3] = static_cast<uint8_t>(pixels_[i] >> 16);
        out[i * 3 + 1] = static_cast<uint8_t>(pixels_[i] >> 8);
        out[i * 3 + 2] = static_cast<uint8_t>(pixels_[i]);
    }
    return out;
}

}  // namespace window
