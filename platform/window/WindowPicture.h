// The window's picture: the display memory enlarged by a whole scale, inside the drawn phone (or
// bare), with the overlays the game hands over drawn over the display and the keys lit while held.
// Only what changed since the last update is painted again.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/os/pointer.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"

namespace window {

class WindowPicture {
public:
    WindowPicture();

    // The phone's art, shared by every picture that shows it; without it only the bare display can be shown.
    void setArt(std::shared_ptr<const SkinArt> art);
    bool hasArt() const { return art_ != nullptr; }
    // A new scale or skin; the phone falls back to the bare display when there is no art.
    void configure(int scale, Skin skin, bool panel = false);
    const WindowLayout& layout() const { return layout_; }

    void setLegendsShown(bool shown);
    bool legendsShown() const { return legendsShown_; }
    // Lights or darkens a key, by its place in the key table.
    void setKeyLit(int keyIndex, bool lit);
    bool keyLit(int keyIndex) const;
    // Sets (or, given null, clears) one of the overlays over the display.
    void setOverlay(int layer, const os::DisplayOverlay* overlay);
    const os::DisplayOverlay* overlay(int layer) const
    {
        return layer >= 0 && layer < os::OVERLAY_LAYER_COUNT && overlays_[layer] ? &*overlays_[layer] : nullptr;
    }

    // The side panel's picture (shown only when the layout has a panel); until one is given, its
    // place shows the ground.
    void setPanel(const os::PanelPicture& panel);
    bool panelShown() const { return !layout_.panel.empty(); }

    // Brings the picture up to date with the display memory (220 rows of 176 5-6-5 pixels) and answers
    // the part of the picture painted anew, empty when nothing changed.
    Rect update(const uint16_t* display);

    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    // 0xFFRRGGBB, width() a row; valid after the first update.
    const uint32_t* pixels() const { return pixels_.data(); }
    // The picture as 3 bytes a pixel: red, green, blue.
    std::vector<uint8_t> rgb() const;

private:
    static constexpr int kMaxKeys = 64;

    void prepareSkin();
    Rect changedDisplayRows(const uint16_t* display) const;
    void paintDisplay(const uint16_t* display, const Rect& area);
    void paintKey(const KeyArea& key, bool lit);
    void paintPanel();
    Rect overlayArea(int layer) const;

    std::shared_ptr<const SkinArt> art_;
    WindowLayout layout_;
    bool legendsShown_ = true;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> skin_;     // the phone at the scale, legends in when shown
    std::vector<uint32_t> skinLit_;  // the same with every key lit
    std::vector<uint16_t> shown_;    // the display as last painted
    bool repaintAll_ = true;
    std::bitset<kMaxKeys> lit_;
    std::bitset<kMaxKeys> litShown_;
    std::optional<os::DisplayOverlay> overlays_[os::OVERLAY_LAYER_COUNT];
    std::vector<uint16_t> panel_;  // os::PANEL_WIDTH a row; empty before the first picture
    bool panelChanged_ = false;
    Rect overlayShown_[os::OVERLAY_LAYER_COUNT];  // display pixels where each was painted
    bool overlayChanged_[os::OVERLAY_LAYER_COUNT] = {};
};

// The 0xFFRRGGBB colour of a 5-6-5 pixel: each channel widened by repeating its high bits.
uint32_t argbOf565(uint16_t pixel);

}  // namespace window
