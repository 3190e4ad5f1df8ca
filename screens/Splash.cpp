// SPDX-License-Identifier: GPL-3.0-or-later
// The splash screen, shown until 2000 ms after the images were loaded; then the first game is dealt.

#include "game/PlayControls.h"
#include "gfx/Text.h"
#include "lib/MessagePump.h"
#include "platform/os/clock.h"
#include "screens/Application.h"
#include "screens/Credits.h"
#include "screens/ScreenTable.h"

namespace {

constexpr uint32_t kSplashTime = 2000;

// A block of the image sheet and where the splash puts it.
struct SheetPicture {
    int32_t sheetX;
    int32_t sheetY;
    int32_t width;
    int32_t height;
};
struct Place {
    int32_t x;
    int32_t y;
};

constexpr SheetPicture kSquare = {0, 0, 56, 56};
constexpr Place kExtraSquares[] = {{17, 100}, {66, 75}, {85, 112}};

struct PlacedPicture {
    SheetPicture picture;
    Place at;
};
constexpr PlacedPicture kPictures[] = {
    {{57, 42, 133, 30}, {22, 29}},  // the logo
    {{57, 0, 176, 21}, {0, 0}},     // the top band
    {{57, 21, 176, 21}, {0, 71}},   // the band under the logo
    {{CREDIT_SYMBOL_SHEET_X, CREDIT_SYMBOL_SHEET_Y, CREDIT_SYMBOL_SIZE, CREDIT_SYMBOL_SIZE}, {82, 177}},
};

struct CreditPiece {
    const char* text;
    Place at;
};
// The copyright line is in two pieces, the symbol standing between them.
constexpr CreditPiece kCredits[] = {
    {CREDIT_PRODUCT, {7, 165}}, {CREDIT_COPYRIGHT, {7, 177}}, {CREDIT_YEAR, {99, 177}},
    {CREDIT_MAKER, {7, 189}},   {CREDIT_RIGHTS, {7, 201}},
};

void drawPicture(const BoardView& view, Surface& surface, const SheetPicture& picture, int32_t x, int32_t y,
                 int32_t width, int32_t height)
{
    view.drawSheetImage(surface, x, y, width, height, picture.sheetX, picture.sheetY);
}

// The square repeated over the screen, the tiles of the last column and row cut at its edges.
// The screen is not cleared first: the square covers it.
void tileSquare(const BoardView& view, Surface& surface)
{
    for (int32_t y = 0; y < SCREEN_HEIGHT; y += kSquare.height) {
        for (int32_t x = 0; x < SCREEN_WIDTH; x += kSquare.width) {
            const int32_t width = SCREEN_WIDTH - x < kSquare.width ? SCREEN_WIDTH - x : kSquare.width;
            const int32_t height = SCREEN_HEIGHT - y < kSquare.height ? SCREEN_HEIGHT - y : kSquare.height;
            drawPicture(view, surface, kSquare, x, y, width, height);
        }
    }
}

void drawSplashPicture(const BoardView& view, Surface& surface)
{
    tileSquare(view, surface);
    for (const Place& p : kExtraSquares) drawPicture(view, surface, kSquare, p.x, p.y, kSquare.width, kSquare.height);
    for (const PlacedPicture& p : kPictures) {
        drawPicture(view, surface, p.picture, p.at.x, p.at.y, p.picture.width, p.picture.height);
    }
    BitmapFont& font = boldFont();
    font.inkColor = COLOR_WHITE;
    font.transparent = true;
    for (const CreditPiece& piece : kCredits) drawText(font, surface, piece.at.x, piece.at.y, piece.text, ALIGN_LEFT);
}

void drawSplash(Application& app, Surface& surface)
{
    GameController& game = app.game;
    drawSplashPicture(game.view, surface);
    pumpMessages();
    if (static_cast<int32_t>(os::GetTickCount() - game.view.markTime) > static_cast<int32_t>(kSplashTime)) {
        game.screenState = EmptyTable;
        startNewGame(game, false);
    }
}

}  // namespace

// It takes no keys, so no taps either.
const Screen kSplashScreen = {Splash, drawSplash, nullptr, nullptr, nullptr, nullptr};
