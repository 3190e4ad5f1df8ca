// SPDX-License-Identifier: GPL-3.0-or-later
// The board object: the game model (cells, columns, cursor, selection), the view resources of the
// table, and the fields the screens share.
#pragma once

#include <cstdint>

#include "cards/Card.h"
#include "cards/PokerShoe.h"
#include "gfx/CardTheme.h"
#include "gfx/Point.h"
#include "gfx/Surface.h"
#include "lib/GArray.h"
#include "lib/GVector.h"

class Application;
class BitmapFont;

constexpr int32_t FREE_CELL_COUNT = 4;
constexpr int32_t HOME_CELL_COUNT = 4;
constexpr int32_t COLUMN_COUNT = 8;
constexpr int32_t THEME_COUNT = 9;
constexpr int32_t LIST_LIMIT = 500;

class FreecellGame {
public:
    explicit FreecellGame(Application* application);
    FreecellGame(const FreecellGame&) = delete;
    FreecellGame& operator=(const FreecellGame&) = delete;
    virtual ~FreecellGame();

    // --- the board and the deal ---
    // Empties the board, puts the cursor home and applies the list limits.
    void clearBoard();
    // Makes a new deal (a new number unless kept), sets Dealing and starts the deal animation.
    void deal(bool keepNumber);
    // Steps of a card movement at the current animation speed; 0 means no animation.
    int32_t animationSteps() const;
    int32_t emptyFreeCellCount() const;
    // Empty columns other than the one left out.
    int32_t emptyColumnCount(int32_t leaveOut) const;

    // --- the view ---
    // Makes the shoe and loads the two bitmaps; stamps markTime.
    void loadImages();
    void drawTable(Surface& surface);
    Point drawFreeCells(Surface& surface, int32_t index);
    Point drawHomeCells(Surface& surface, int32_t index);
    Point drawColumns(Surface& surface, int32_t index);
    void drawBoard(Surface& surface);
    int32_t drawDeal(Surface& surface, bool restart);
    void drawSheetImage(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sheetX,
                        int32_t sheetY);
    void fillSheetMask(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sheetX,
                       int32_t sheetY, Pixel color);
    CardTheme* theme() { return themes[currentTheme]; }

    // --- game model ---
    Application* application;
    PokerShoe* shoe = nullptr;
    GArray<Card*> freeCells;
    GArray<GVector<Card*>> homeCells;
    GArray<GVector<Card*>> columns;
    int32_t cursorRow = 1;
    int32_t cursorColumn = 0;
    int32_t selectionRow = -1;
    int32_t selectionColumn = 0;
    int32_t wonListLimit = LIST_LIMIT;
    int32_t lostListLimit = LIST_LIMIT;

    // --- view resources ---
    Pixel* cardBackStrip = nullptr;
    GArray<CardTheme*> themes;
    int32_t currentTheme = 0;
    Surface imageSheet;
    uint32_t markTime = 0;
    BitmapFont* largeFontRef = nullptr;
    BitmapFont* boldFontRef = nullptr;
    BitmapFont* smallFontRef = nullptr;

    // --- screen fields ---
    char textBuffer[200] = {};
    int32_t itemX = 11;
    int32_t listTop = 1;
    int32_t rowHeight = 16;
    int32_t rulesPage = 0;
    int32_t rulesPageCount = 5;
    int32_t helpPage = 0;
    int32_t helpPageCount = 1;
    int32_t menuCursor = 0;
    int32_t optionsCursor = 0;
    int32_t wonListTop = 0;
    int32_t lostListTop = 0;
    uint8_t wonListFocused = 1;
    uint8_t clearListsPending = 0;

private:
    void makeViewResources();
};
