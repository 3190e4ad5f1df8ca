// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the board: the nine themes with their card backs, the image sheet, the faces of the 52
// cards (looked up by their code), and how far the deal animation has come.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cards/Card.h"
#include "gfx/CardTheme.h"
#include "gfx/Surface.h"
#include "rules/GameState.h"

class BitmapFont;

constexpr int32_t THEME_COUNT = 9;

class BoardView {
public:
    BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Loads the card backs and the image sheet (a missing file is reported, the game goes on) and
    // stamps markTime, from which the splash counts.
    void loadImages();
    CardTheme* theme() { return themes[static_cast<size_t>(currentTheme)].get(); }
    // The face that draws the card of the code.
    Card& face(rules::CardCode card) { return faces[static_cast<size_t>(card - 1)]; }

    void drawSheetImage(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sheetX,
                        int32_t sheetY) const;
    void fillSheetMask(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sheetX,
                       int32_t sheetY, Pixel color) const;

    std::unique_ptr<Pixel[]> cardBackStrip;
    std::array<std::unique_ptr<CardTheme>, THEME_COUNT> themes;
    int32_t currentTheme = 0;
    Surface imageSheet;
    // When the images were loaded, and after that when the last glide step was drawn.
    uint32_t markTime = 0;
    // The cards the deal animation has brought to their columns (0 to 52).
    int32_t dealtCount = 0;
    BitmapFont* largeFontRef = nullptr;
    BitmapFont* boldFontRef = nullptr;
    BitmapFont* smallFontRef = nullptr;

private:
    std::vector<Card> faces;
};
