// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as a headless script. What it reads keeps within the commands' limits,
// and a refusal's message is one short line of printable UTF-8 whatever the script held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/Script.h"

namespace {

// Aborting makes the fuzzer report the input as a crash, and unlike assert it still works when
// NDEBUG is defined.
void require(bool condition)
{
    if (!condition) std::abort();
}

// One line of UTF-8 without control characters (C0, DEL, C1).
bool printableLine(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte or one from 0xF8 up gives 0 and is refused.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            // Every following byte must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        if (c < 0x20 || c == 0x7F) return false;
        // C1 controls are encoded as C2 80 to C2 9F, so C2 A0 is the first such pair accepted. The
        // length test above ensures that the second byte exists.
        if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
        i += length;
    }
    return true;
}

}  // namespace

// Parses the input once, then checks either the refusal's message or every command read, according
// to the parser's answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Passing the size keeps zero bytes inside the script instead of ending the text at the first
    // one.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<headless::ScriptLine> lines;
    std::string error;
    if (!headless::parseScript(text, &lines, &error)) {
        require(error.compare(0, 5, "line ") == 0);
        require(printableLine(error));
        // However long the line, the message shows a bounded start of each word it quotes.
        require(error.size() < 1024);
        return 0;
    }
    int previous = 0;
    for (const headless::ScriptLine& line : lines) {
        // Starting from 0, this demands line numbers of at least 1 that strictly rise, so no two
        // commands may come from one line.
        require(line.line > previous);
        previous = line.line;
        switch (line.command) {
            case headless::Command::Wait:
                require(line.milliseconds <= headless::kLongestWait);
                break;
            case headless::Command::Press:
            case headless::Command::Key:
                // An empty list would pass the loop below without a single name being checked.
                require(!line.names.empty());
                for (const std::string& name : line.names) require(headless::isKeyName(name));
                break;
            case headless::Command::Event:
                // The size is tested first, so names[0] is read only when it exists.
                require(line.names.size() == 1 && headless::isEventName(line.names[0]));
                break;
            case headless::Command::Shot:
            case headless::Command::State:
            case headless::Command::ShotWindow:
            case headless::Command::Assist:
            case headless::Command::Journal:
                require(!line.file.empty());
                break;
            case headless::Command::Tap:
            case headless::Command::DoubleTap:
            case headless::Command::PointerDown:
            case headless::Command::PointerMove:
            case headless::Command::PointerUp:
                // The last point accepted is 175, 219.
                require(line.x >= 0 && line.x < 176 && line.y >= 0 && line.y < 220);
                break;
            case headless::Command::Wheel:
                // A wheel command must also turn by some amount, in either direction.
                require(line.x >= 0 && line.x < 176 && line.y >= 0 && line.y < 220 && line.steps != 0);
                break;
            case headless::Command::Click:
            case headless::Command::Touch:
                // Unlike the taps above, these points have no upper bound here.
                require(line.x >= 0 && line.y >= 0);
                break;
        }
    }
    return 0;
}
