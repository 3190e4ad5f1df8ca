// SPDX-License-Identifier: GPL-3.0-or-later
// The card face: a rounded box in the theme's border colour with the rank and suit in the bold font.
#include "gfx/CardFace.h"

#include <cstring>

#include "gfx/BitmapFont.h"
#include "gfx/CardTheme.h"
#include "gfx/Primitives.h"
#include "gfx/TableLayout.h"
#include "gfx/Text.h"

namespace {

constexpr Pixel kNoThemeHighlight = 0xFFFF;
constexpr Pixel kNoThemeBorder = 0x0000;
constexpr int32_t kHaloRadius = 4;
constexpr int32_t kHaloWidth = 2;
constexpr int32_t kGlyphRow = 2;
constexpr int32_t kSuitRight = 18;

// The rank's text and its left offset: the narrow glyphs stand one pixel further in.
struct RankLabel {
    char text[2];
    int32_t offset;
};
constexpr RankLabel kRankLabels[RANK_KING + 1] = {
    {"A", 1}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}, {"6", 2}, {"7", 2},
    {"8", 2}, {"9", 2}, {{CH_TEN, 0}, 1}, {"J", 2}, {"Q", 2}, {"K", 1},
};

constexpr char kSuitSymbols[SUIT_DIAMONDS + 1][2] = {
    {CH_SPADE, 0}, {CH_HEART, 0}, {CH_CLUB, 0}, {CH_DIAMOND, 0},
};

bool hasRank(int32_t rank) { return rank >= RANK_ACE && rank <= RANK_KING; }
bool hasSuit(int32_t suit) { return suit >= SUIT_SPADES && suit <= SUIT_DIAMONDS; }

Pixel textColorOf(int32_t suit, bool highlighted)
{
    if (suit != SUIT_SPADES && suit != SUIT_CLUBS) return COLOR_RED;
    return highlighted ? COLOR_WHITE : COLOR_BLACK;
}

void drawLabels(BitmapFont& font, Surface& surface, int32_t rank, int32_t suit, int32_t x, int32_t y, Pixel ink)
{
    const Pixel savedInk = font.inkColor;
    const bool savedTransparent = font.transparent;
    font.inkColor = ink;
    font.transparent = true;
    if (hasRank(rank)) {
        const RankLabel& label = kRankLabels[rank];
        drawText(font, surface, x + label.offset, y + kGlyphRow, label.text, ALIGN_LEFT);
    }
    if (hasSuit(suit)) drawText(font, surface, x + kSuitRight, y + kGlyphRow, kSuitSymbols[suit], ALIGN_RIGHT);
    font.inkColor = savedInk;
    font.transparent = savedTransparent;
}

// The face as the rules draw it, with right and bottom already worked out from the limits.
void drawFace(Surface& surface, BitmapFont* font, int32_t rank, int32_t suit, bool lit, Pixel border,
              Pixel highlight, int32_t x, int32_t y, int32_t right, int32_t bottom)
{
    if (lit) {
        VWRoundRectangle(surface, x - kHaloWidth, y - kHaloWidth, right + kHaloWidth, bottom + kHaloWidth,
                         kHaloRadius, BOX_SOLID, highlight, highlight);
    }
    VWRoundRectangle(surface, x, y, right, bottom, CARD_RADIUS, BOX_FRAMED, border, lit ? COLOR_BLACK : COLOR_CARD_FACE);
    if (font != nullptr) drawLabels(*font, surface, rank, suit, x, y, textColorOf(suit, lit));
}

// Copies n pixels in blocks of eight, the last block overlapping the one before: fixed-size copies
// that compile to a few vector moves, and no pixel outside the span is written.
void copySpan(Pixel* to, const Pixel* from, int32_t n)
{
    constexpr int32_t kBlock = 8;
    if (n < kBlock) {
        for (int32_t c = 0; c < n; ++c) to[c] = from[c];
        return;
    }
    for (int32_t c = 0; c + kBlock < n; c += kBlock) std::memcpy(to + c, from + c, sizeof(Pixel) * kBlock);
    std::memcpy(to + n - kBlock, from + n - kBlock, sizeof(Pixel) * kBlock);
}

// A whole, plain face drawn once by the rules above and then copied row by row: a board shows up
// to 52 of them every frame. A face drawn whole inside a surface does not depend on where it
// stands, so the copy has exactly the drawn pixels. Each row keeps the span the drawing wrote;
// the pixels outside the rounded corners are left alone.
class FaceStamp {
public:
    bool matches(const BitmapFont* font, Pixel border) const { return made && font == madeFont && border == madeBorder; }

    void make(BitmapFont* font, int32_t rank, int32_t suit, Pixel border)
    {
        // Drawn over two different backgrounds: the pixels that come out the same were written.
        Pixel first[kPixels];
        Pixel second[kPixels];
        drawOver(first, 0x0000, font, rank, suit, border);
        drawOver(second, 0xFFFF, font, rank, suit, border);
        contiguous = true;
        for (int32_t r = 0; r < CARD_HEIGHT; ++r) {
            Span& span = spans[r];
            span = Span{CARD_WIDTH, -1};
            for (int32_t c = 0; c < CARD_WIDTH; ++c) {
                const int32_t i = r * CARD_WIDTH + c;
                written[i] = first[i] == second[i];
                if (!written[i]) continue;
                if (span.first > c) span.first = c;
                span.last = c;
            }
            for (int32_t c = span.first; c <= span.last; ++c) contiguous = contiguous && written[r * CARD_WIDTH + c];
        }
        std::memcpy(pixels, first, sizeof pixels);
        made = true;
        madeFont = font;
        madeBorder = border;
    }

    // Copies the first rows of the face (all of them at most) with its top left at (x, y).
    void stamp(Surface& surface, int32_t x, int32_t y, int32_t rows) const
    {
        for (int32_t r = 0; r < rows && r < CARD_HEIGHT; ++r) {
            const Span& span = spans[r];
            const Pixel* from = pixels + r * CARD_WIDTH;
            Pixel* to = surface.pixels + static_cast<size_t>(y + r) * surface.width + x;
            if (contiguous) {
                copySpan(to + span.first, from + span.first, span.last - span.first + 1);
                continue;
            }
            for (int32_t c = 0; c < CARD_WIDTH; ++c) {
                if (written[r * CARD_WIDTH + c]) to[c] = from[c];
            }
        }
    }

private:
    static constexpr int32_t kPixels = CARD_WIDTH * CARD_HEIGHT;
    struct Span {
        int32_t first;
        int32_t last;
    };

    static void drawOver(Pixel* block, Pixel background, BitmapFont* font, int32_t rank, int32_t suit, Pixel border)
    {
        for (int32_t i = 0; i < kPixels; ++i) block[i] = background;
        Surface tile(block, CARD_WIDTH, CARD_HEIGHT);
        drawFace(tile, font, rank, suit, false, border, border, 0, 0, CARD_WIDTH - 1, CARD_HEIGHT - 1);
    }

    bool made = false;
    const BitmapFont* madeFont = nullptr;
    Pixel madeBorder = 0;
    bool contiguous = true;
    Pixel pixels[kPixels] = {};
    bool written[kPixels] = {};
    Span spans[CARD_HEIGHT] = {};
};

FaceStamp& stampFor(int32_t rank, int32_t suit)
{
    static FaceStamp* stamps = new FaceStamp[(RANK_KING + 1) * (SUIT_DIAMONDS + 1)];
    return stamps[suit * (RANK_KING + 1) + rank];
}

}  // namespace

namespace {

// The stamp of the card when its face would be drawn whole, plain and inside the surface, else null.
FaceStamp* wholeFaceStamp(const Card& card, const Surface& surface, const CardTheme* theme, int32_t x, int32_t y,
                          int32_t right, int32_t bottom)
{
    const bool whole = right == x + CARD_WIDTH - 1 && bottom == y + CARD_HEIGHT - 1;
    const bool inside = surface.pixels != nullptr && x >= 0 && y >= 0 && right < surface.width && bottom < surface.height;
    if (card.highlighted != 0 || !whole || !inside || !hasRank(card.rank) || !hasSuit(card.suit)) return nullptr;
    const Pixel border = theme != nullptr ? theme->borderColor : kNoThemeBorder;
    FaceStamp& face = stampFor(card.rank, card.suit);
    if (!face.matches(card.font, border)) face.make(card.font, card.rank, card.suit, border);
    return &face;
}

}  // namespace

void Card::draw(Surface& surface, const CardTheme* theme, int32_t x, int32_t y, int32_t rightLimit,
                int32_t bottomLimit)
{
    const Pixel highlight = theme != nullptr ? theme->highlightColor : kNoThemeHighlight;
    const Pixel border = theme != nullptr ? theme->borderColor : kNoThemeBorder;
    if (rightLimit == 0) rightLimit = surface.width;
    if (bottomLimit == 0) bottomLimit = surface.height;
    const int32_t right = x + CARD_WIDTH <= rightLimit ? x + CARD_WIDTH - 1 : rightLimit;
    const int32_t bottom = y + CARD_HEIGHT <= bottomLimit ? y + CARD_HEIGHT - 1 : bottomLimit;
    if (const FaceStamp* face = wholeFaceStamp(*this, surface, theme, x, y, right, bottom)) {
        face->stamp(surface, x, y, CARD_HEIGHT);
        return;
    }
    drawFace(surface, font, rank, suit, highlighted != 0, border, highlight, x, y, right, bottom);
}

void drawCoveredCard(Card& card, Surface& surface, const CardTheme* theme, int32_t x, int32_t y, int32_t visibleRows,
                     int32_t rightLimit, int32_t bottomLimit)
{
    const int32_t right = rightLimit != 0 ? rightLimit : surface.width;
    const int32_t bottom = bottomLimit != 0 ? bottomLimit : surface.height;
    const bool whole = x + CARD_WIDTH <= right && y + CARD_HEIGHT <= bottom;
    const FaceStamp* face =
        whole ? wholeFaceStamp(card, surface, theme, x, y, x + CARD_WIDTH - 1, y + CARD_HEIGHT - 1) : nullptr;
    if (face != nullptr) face->stamp(surface, x, y, visibleRows);
    else card.draw(surface, theme, x, y, rightLimit, bottomLimit);
}
