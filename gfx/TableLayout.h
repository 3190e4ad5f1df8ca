// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed layout of the table: card size, slot positions, sheet blocks and the column spacing.
#pragma once

#include <cstdint>

constexpr int32_t CARD_WIDTH = 20;
constexpr int32_t CARD_HEIGHT = 30;
constexpr int32_t CARD_RADIUS = 3;

// Free cells and home cells share one row; slots are 21 pixels apart.
constexpr int32_t SLOT_PITCH = 21;
constexpr int32_t CELL_ROW_Y = 23;
constexpr int32_t FREE_CELL_X = 2;
constexpr int32_t HOME_CELL_X = 91;
constexpr int32_t COLUMN_X = 5;
constexpr int32_t COLUMN_Y = 56;
constexpr int32_t SLOT_RADIUS = 3;  // the outline of an empty slot

// Columns 0 to 3 are cut at the bottom of the screen, columns 4 to 7 above the game number.
constexpr int32_t LEFT_COLUMN_COUNT = 4;
constexpr int32_t LEFT_COLUMN_BOTTOM = 217;
constexpr int32_t RIGHT_COLUMN_BOTTOM = 207;
constexpr int32_t COLUMN_RIGHT_LIMIT = 176;

// Blocks of the image sheet and where they go.
constexpr int32_t BANNER_X = 38;
constexpr int32_t BANNER_Y = 1;
constexpr int32_t BANNER_WIDTH = 101;
constexpr int32_t BANNER_HEIGHT = 19;
constexpr int32_t DARK_BANNER_SHEET_X = 0;
constexpr int32_t LIGHT_BANNER_SHEET_X = 103;
constexpr int32_t BANNER_SHEET_Y = 109;
constexpr int32_t ORNAMENT_X = 85;
constexpr int32_t ORNAMENT_Y = 37;
constexpr int32_t ORNAMENT_SIZE = 6;
constexpr int32_t ORNAMENT_SHEET_X = 10;
constexpr int32_t ORNAMENT_SHEET_Y = 56;
constexpr int32_t CURSOR_FRAME_WIDTH = 24;
constexpr int32_t CURSOR_FRAME_HEIGHT = 34;
constexpr int32_t CURSOR_FRAME_SHEET_X = 232;
constexpr int32_t CURSOR_FRAME_SHEET_Y = 94;
// The frame lies this far up and left of the slot it surrounds.
constexpr int32_t CURSOR_FRAME_OFFSET = 2;

// The game number, right-aligned above the bottom edge.
constexpr int32_t GAME_NUMBER_RIGHT = 173;
constexpr int32_t GAME_NUMBER_Y = 210;

// The deck from which the deal flies, and how far below its resting row a dealt card lands.
constexpr int32_t DECK_X = 5;
constexpr int32_t DECK_Y = 185;
constexpr int32_t DEAL_ROW_STEP = 13;
constexpr int32_t DEAL_LANDING_DROP = 8;

// The vertical step between the cards of a column of n cards: the longer the column, the closer
// the cards, so that the last one stays above the column's bottom limit.
struct SpacingRow {
    int32_t left;
    int32_t right;
};
constexpr int32_t SPACING_FIRST_SHORTENED = 12;
constexpr SpacingRow kColumnSpacing[] = {
    {12, 12},  // 12 cards
    {11, 11},  // 13
    {11, 10},  // 14
    {10, 10},  // 15
    {9, 9},    // 16
    {9, 8},    // 17
    {8, 8},    // 18 and more
};
constexpr int32_t SPACING_ROWS = sizeof kColumnSpacing / sizeof kColumnSpacing[0];

constexpr int32_t columnSpacing(int32_t n, bool leftSide)
{
    if (n < SPACING_FIRST_SHORTENED) return 13;
    const int32_t row = n - SPACING_FIRST_SHORTENED < SPACING_ROWS ? n - SPACING_FIRST_SHORTENED : SPACING_ROWS - 1;
    return leftSide ? kColumnSpacing[row].left : kColumnSpacing[row].right;
}

// The bottom limit of a column's cards.
constexpr int32_t columnBottom(int32_t column)
{
    return column < LEFT_COLUMN_COUNT ? LEFT_COLUMN_BOTTOM : RIGHT_COLUMN_BOTTOM;
}
