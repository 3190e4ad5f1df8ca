// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing half of the message box: its own line breaking and the box with its title bar.
#pragma once

#include <cstdint>

#include "lib/GVector.h"

class Surface;

// The lines no wider than the box allows (150 pixels of the small font), broken at the last blank or
// newline before the limit; the blank or newline itself is dropped. A newline always ends its line.
class MessageLines {
public:
    explicit MessageLines(const char* text);
    MessageLines(const MessageLines&) = delete;
    MessageLines& operator=(const MessageLines&) = delete;
    ~MessageLines();

    int32_t count() const { return lines.iSize; }
    const char* line(int32_t i) const { return lines[i]; }

private:
    char* copy = nullptr;  // the lines, each followed by its terminator
    GVector<char*> lines;
};

// The widest a line may reach before it is broken.
constexpr int32_t MESSAGE_WRAP_WIDTH = 150;

// The bottom row of the box for this many lines.
int32_t messageBoxBottom(int32_t lineCount);

// Draws the box over whatever the surface shows: the white box, the title bar and the lines.
void drawMessageBox(Surface& surface, const MessageLines& lines, const char* title);
