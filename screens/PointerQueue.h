// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's events waiting in the order they came, as the keys wait in their latches: the window
// procedure queues them, the main loop takes them each frame, and a message box drops those from
// before it showed and is closed by a press.
#pragma once

#include <cstdint>
#include <deque>

enum class PointerKind { Press, Drag, Release, DoubleClick, Wheel };

struct PointerEvent {
    PointerKind kind;
    int32_t x;  // the display point
    int32_t y;
    int32_t steps;  // the wheel's: positive turned away from the user
};

class PointerQueue {
public:
    // Several drags waiting in a row count as the last.
    void queuePointerEvent(const PointerEvent& event);
    // Takes the oldest event waiting; false when none waits.
    bool takePointerEvent(PointerEvent* event);

    // Whether an event waits to be taken.
    bool pointerEventWaiting() const { return !waiting.empty(); }
    // A message box drops what the pointer did before it showed (as it clears the keys)...
    void dropPointerInput();
    // ...and a press of the button closes it: answers whether one has come, and takes it with all before it.
    bool takePointerPress();
    // How many times a message box has taken the pointer: a stroke begun before that is over.
    uint32_t pointerInterruptions() const { return interruptions; }

private:
    std::deque<PointerEvent> waiting;
    uint32_t interruptions = 0;
};
