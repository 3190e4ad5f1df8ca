// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the board: the nine themes with their card backs, the image sheet, the faces of the 52
// cards (looked up by their code), how far the deal animation has come, and the board's drawing: the
// table, the cells and columns with the cursor and the selection, the deal and the glides.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cards/Card.h"
#include "gfx/CardTheme.h"
#include "gfx/Point.h"
#include "gfx/Surface.h"
#include "rules/GameState.h"

class BitmapFont;
class GameController;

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

// --- drawing the board of the game ---
// The table: its colour, the banner and ornament, and the game number.
void drawTable(GameController& game, Surface& surface);
// The free cells and home cells with the cursor and a selected free cell.
void drawCells(GameController& game, Surface& surface);
// The columns with the cursor and a selected column.
void drawColumns(GameController& game, Surface& surface);
// The table, the cells and the columns.
void drawBoard(GameController& game, Surface& surface);
// One frame of the deal animation (begun anew when asked): the cards dealt so far at rest and the next
// one flying from the deck. After the last card the game is Playing. Answers the cards dealt.
int32_t drawDeal(GameController& game, Surface& surface, bool restart);

// Glides the card from one position to the other in the given number of steps (steps + 1 positions),
// at least 16 ms a step, pumping messages after each. Blocks until done; the card is left drawn at the
// destination. Does nothing for a null card or when animation is off.
void animateCard(GameController& game, Surface& surface, Card* card, Point from, Point to, int32_t steps);
// Waits until at least 16 ms have passed since the board's markTime.
void waitForFrame(GameController& game);
