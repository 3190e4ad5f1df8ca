// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own modal message box: the wrapped text in a titled box, shown at once, closed by a key
// or its time-out.
#include "screens/MessageBox.h"

#include <cstring>

#include "gfx/BitmapFont.h"
#include "gfx/Display.h"
#include "gfx/Primitives.h"
#include "gfx/Text.h"
#include "lib/MessagePump.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "screens/MessageBoxDrawing.h"
#include "screens/PhoneInput.h"
#include "sound/SoundEffects.h"

namespace {

constexpr int32_t kBoxLeft = 3;
constexpr int32_t kBoxRight = 173;
constexpr int32_t kBoxTop = 67;
constexpr int32_t kTitleBarBottom = 90;
constexpr int32_t kTitleBarHeight = 23;  // the title is centred in it
constexpr int32_t kFirstLineBottom = 153;
constexpr int32_t kTitleX = 8;
constexpr int32_t kLineX = 13;
constexpr int32_t kFirstLineY = 117;
constexpr int32_t kLineGap = 3;
constexpr Pixel kTitleBarColor = 0x0012;

// The keys that close the box, asked in this order; End and Talk are left for the main loop.
constexpr LatchedKey kClosingKeys[] = {
    LATCH_LEFT,   LATCH_RIGHT,  LATCH_UP,     LATCH_DOWN,   LATCH_ACTION, LatchedKey(0), LatchedKey(1),
    LatchedKey(2), LatchedKey(3), LatchedKey(4), LatchedKey(5), LatchedKey(6), LatchedKey(7), LatchedKey(8),
    LatchedKey(9), LATCH_SOFT1,  LATCH_SOFT2,  LATCH_HOME,   LATCH_BACK,   LATCH_STAR,   LATCH_HASH,
};

bool isBreak(char character) { return character == ' ' || character == '\n'; }

int32_t characterWidth(const BitmapFont& font, char character)
{
    const char single[2] = {character, '\0'};
    return textWidth(font, single);
}

// Takes the first pending closing key; the keys after it keep their presses.
bool closingKeyTaken(PhoneInput& input)
{
    for (LatchedKey key : kClosingKeys) {
        if (input.keys.takeKeyPress(key)) return true;
    }
    return input.pointer.takePointerPress();
}

// Waits, without spinning, for a closing key or until more than the time-out has passed.
void waitForKeyOrTimeout(PhoneInput& input, os::DWORD start, uint32_t timeoutMs)
{
    const os::DWORD deadline = start + timeoutMs + 1;
    for (;;) {
        if (closingKeyTaken(input)) return;
        if (os::GetTickCount() - start > timeoutMs) return;
        os::WaitForMessageOrTime(deadline);
        pumpMessages();
    }
}

}  // namespace

MessageLines::MessageLines(const char* text)
{
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length == 0 || length > INT32_MAX / 2) return;
    const int32_t n = static_cast<int32_t>(length);
    const BitmapFont& font = smallFont();

    // A word too wide for a line has no blank to give up for its terminator, so each line is
    // copied out with a terminator of its own.
    copy = new char[2 * length + 1];
    char* out = copy;
    int32_t b = -1;  // the last break: the next line starts after it
    while (b + 1 < n) {
        const int32_t start = b + 1;
        lines[lines.iSize] = out;
        int32_t k = start;
        int32_t sum = 0;
        bool atNewline = false;
        while (sum < MESSAGE_WRAP_WIDTH && k < n && !atNewline) {
            if (isBreak(text[k])) b = k;
            atNewline = text[k] == '\n';
            sum += characterWidth(font, text[k]);
            ++k;
        }
        int32_t end;  // one past the line's last character
        if (k == n && !atNewline) {
            end = n;
            b = n - 1;
        } else if (b >= start) {
            end = b;
        } else {
            // Nothing to break at within reach: the word is cut before the character that overflowed.
            end = k - 1 > start ? k - 1 : start + 1;
            b = end - 1;
        }
        std::memcpy(out, text + start, static_cast<size_t>(end - start));
        out += end - start;
        *out++ = '\0';
    }
}

MessageLines::~MessageLines() { delete[] copy; }

int32_t messageBoxBottom(int32_t lineCount)
{
    return kFirstLineBottom + (smallFont().glyphHeight + kLineGap) * (lineCount - 1);
}

void drawMessageBox(Surface& surface, const MessageLines& lines, const char* title)
{
    BitmapFont& font = smallFont();
    const int32_t h = font.glyphHeight;
    VWRectangle(surface, kBoxLeft, kBoxTop, kBoxRight, messageBoxBottom(lines.count()), BOX_FRAMED, COLOR_BLACK,
                COLOR_WHITE);
    VWRectangle(surface, kBoxLeft, kBoxTop, kBoxRight, kTitleBarBottom, BOX_FRAMED, COLOR_BLACK, kTitleBarColor);
    font.inkColor = COLOR_WHITE;
    drawText(font, surface, kTitleX, kBoxTop + (kTitleBarHeight - h) / 2, title, ALIGN_LEFT);
    font.inkColor = COLOR_BLACK;
    for (int32_t i = 0; i < lines.count(); ++i) {
        drawText(font, surface, kLineX, kFirstLineY + (h + kLineGap) * i, lines.line(i), ALIGN_LEFT);
    }
}

void showMessageBox(PhoneInput& input, Surface& surface, const char* text, const char* title, int32_t soundKind,
                    bool soundsOn, uint32_t timeoutMs)
{
    {
        const MessageLines lines(text);
        drawMessageBox(surface, lines, title);
    }
    presentFrame();
    const os::DWORD start = os::GetTickCount();
    os::logGameMessage(MessageRecord{start, title != nullptr ? title : "", text != nullptr ? text : ""});
    playSound(soundKind, soundsOn);
    input.keys.clearKeyPresses();
    input.pointer.dropPointerInput();
    waitForKeyOrTimeout(input, start, timeoutMs);
}

void showNotice(PhoneInput& input, Surface& surface, const char* text, const char* title)
{
    showMessageBox(input, surface, text, title, SOUND_NONE, false, 3000);
}
