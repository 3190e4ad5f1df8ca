// SPDX-License-Identifier: GPL-3.0-or-later
// The messages waiting for the game's window, read off its queue before the game sees them: what a
// test of the platform's input posted, compared as plain values.
#pragma once

#include <ostream>
#include <vector>

#include "platform/os/messages.h"

namespace testing_support {

struct QueuedMessage {
    os::UINT message;
    os::WPARAM wParam;
    int x;  // the stylus messages' display point
    int y;
    bool operator==(const QueuedMessage& o) const
    {
        return message == o.message && wParam == o.wParam && x == o.x && y == o.y;
    }
};

inline std::ostream& operator<<(std::ostream& out, const QueuedMessage& m)
{
    return out << "{0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", " << m.x << ", " << m.y << "}";
}

// Everything waiting, the display timer's ticks left out.
inline std::vector<QueuedMessage> takeMessages()
{
    std::vector<QueuedMessage> out;
    os::MSG msg;
    while (os::PeekMessageW(&msg, nullptr, 0, 0, os::PM_REMOVE)) {
        if (msg.message == os::WM_TIMER) continue;
        out.push_back(QueuedMessage{msg.message, msg.wParam, os::GET_X_LPARAM(msg.lParam), os::GET_Y_LPARAM(msg.lParam)});
    }
    return out;
}

inline QueuedMessage keyDown(os::WORD code) { return QueuedMessage{os::WM_KEYDOWN, code, 0, 0}; }
inline QueuedMessage keyUp(os::WORD code) { return QueuedMessage{os::WM_KEYUP, code, 0, 0}; }
inline QueuedMessage character(os::WORD code) { return QueuedMessage{os::WM_CHAR, code, 0, 0}; }
inline QueuedMessage stylus(os::UINT message, os::WPARAM buttons, int x, int y) { return QueuedMessage{message, buttons, x, y}; }

}  // namespace testing_support
