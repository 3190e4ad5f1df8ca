// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture: the display memory enlarged by a whole scale, inside a drawn phone (or
// bare), with the overlays the game hands over drawn over the display and the keys lit while held.
// Only what changed since the last update is painted again, and the parts painted are told apart so
// that a window sends only those.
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

    // The phones' art, shared by every picture that shows it; without it only the bare display can be shown.
    void setArt(std::shared_ptr<const SkinArt> art);
    bool hasArt() const { return art_ != nullptr; }
    // A new scale, skin or panel; a phone falls back to the bare display when there is no art.
    void configure(int scale, Skin skin, std::optional<os::PanelForm> panel);
    void configure(int scale, Skin skin, bool panel = false);
    const WindowLayout& layout() const { return layout_; }

    void setLegendsShown(bool shown);
    bool legendsShown() const { return legendsShown_; }
    // The legends name the desktop's keys, or on a touch screen the phone's own.
    void setTouchLegends(bool touch);
    bool touchLegends() const { return touchLegends_; }
    // Lights or darkens a key, by its place in the key table.
    void setKeyLit(int keyIndex, bool lit);
    bool keyLit(int keyIndex) const;
    // Sets (or, given null, clears) one of the overlays over the display.
    void setOverlay(int layer, const os::DisplayOverlay* overlay);
    const os::DisplayOverlay* overlay(int layer) const
    {
        return layer >= 0 && layer < os::OVERLAY_LAYER_COUNT && overlays_[layer] ? &*overlays_[layer] : nullptr;
    }

    // The side panel's picture (shown only when the layout has a panel, and only in the layout's
    // form); until one is given, its place shows the ground.
    void setPanel(const os::PanelPicture& panel);
    bool panelShown() const { return !layout_.panel.empty(); }
    os::PanelForm panelForm() const { return layout_.panelForm.value_or(os::PanelForm::Beside); }

    // Brings the picture up to date with the display memory (220 rows of 176 5-6-5 pixels) and answers
    // the part of the picture painted anew, empty when nothing changed.
    Rect update(const uint16_t* display);
    // The parts the last update painted, apart and not overlapping: a key lit at the phone's foot and
    // a card at the display's top are two small parts, not the picture between them.
    const std::vector<Rect>& paintedAreas() const { return painted_; }

    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    // 0xFFRRGGBB, a row every pitch() pixels; valid after the first update.
    const uint32_t* pixels() const { return target_; }
    size_t pitch() const { return pitch_; }
    // Paints into the caller's memory from now on (height() rows of width() pixels, a row every
    // `pitch` pixels, kept until the next call or configure), so that a window's own surface can be
    // the picture; given null, into the picture's own again. Everything is painted anew at the next
    // update.
    void paintInto(uint32_t* pixels, size_t pitch);
    // The picture as 3 bytes a pixel: red, green, blue.
    std::vector<uint8_t> rgb() const;

private:
    static constexpr int kMaxKeys = 64;

    bool showsPhone() const;
    const SkinPictures* pictures() const;
    void paintSkin(const Rect& area, bool lit);
    uint32_t* row(int y) { return target_ + size_t(y) * pitch_; }
    void addChangedDisplayRows(const uint16_t* display, std::vector<Rect>* areas) const;
    void paintDisplay(const uint16_t* display, const Rect& area);
    void paintSkinAndGround();
    void paintPanel();
    Rect overlayArea(int layer) const;

    std::shared_ptr<const SkinArt> art_;
    WindowLayout layout_;
    bool legendsShown_ = true;
    bool touchLegends_ = false;
    std::vector<uint32_t> pixels_;  // the picture's own memory, unless it paints into another's
    uint32_t* target_ = nullptr;
    size_t pitch_ = 0;
    std::vector<Rect> painted_;
    std::vector<uint16_t> shown_;    // the display as last painted
    bool repaintAll_ = true;
    std::bitset<kMaxKeys> lit_;
    std::bitset<kMaxKeys> litShown_;
    std::optional<os::DisplayOverlay> overlays_[os::OVERLAY_LAYER_COUNT];
    std::vector<uint16_t> panel_;  // the form's width a row; empty before the first picture
    bool panelChanged_ = false;
    Rect overlayShown_[os::OVERLAY_LAYER_COUNT];  // display pixels where each was painted
    bool overlayChanged_[os::OVERLAY_LAYER_COUNT] = {};
};

// The 0xFFRRGGBB colour of a 5-6-5 pixel: each channel widened by repeating its high bits.
uint32_t argbOf565(uint16_t pixel);

}  // namespace window
