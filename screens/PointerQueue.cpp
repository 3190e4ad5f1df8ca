// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of the pointer's events between the window procedure and the main loop.
#include "screens/PointerQueue.h"

#include <deque>

namespace {

struct Queue {
    std::deque<PointerEvent> waiting;
    uint32_t interruptions = 0;
};

Queue& queue()
{
    static Queue* state = new Queue();
    return *state;
}

}  // namespace

void queuePointerEvent(const PointerEvent& event)
{
    std::deque<PointerEvent>& waiting = queue().waiting;
    if (event.kind == PointerKind::Drag && !waiting.empty() && waiting.back().kind == PointerKind::Drag) {
        waiting.back() = event;
        return;
    }
    waiting.push_back(event);
}

bool takePointerEvent(PointerEvent* event)
{
    std::deque<PointerEvent>& waiting = queue().waiting;
    if (waiting.empty()) return false;
    *event = waiting.front();
    waiting.pop_front();
    return true;
}

bool pointerEventWaiting() { return !queue().waiting.empty(); }

void dropPointerInput()
{
    queue().waiting.clear();
    ++queue().interruptions;
}

bool takePointerPress()
{
    std::deque<PointerEvent>& waiting = queue().waiting;
    while (!waiting.empty()) {
        const PointerKind kind = waiting.front().kind;
        waiting.pop_front();
        if (kind == PointerKind::Press || kind == PointerKind::DoubleClick) {
            ++queue().interruptions;
            return true;
        }
    }
    return false;
}

uint32_t pointerInterruptions() { return queue().interruptions; }
