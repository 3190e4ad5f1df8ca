// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of the pointer's events between the window procedure and the main loop.
#include "screens/PointerQueue.h"

void PointerQueue::queuePointerEvent(const PointerEvent& event)
{
    // Only the newest waiting event is compared, so drags never merge across another kind: Drag,
    // Release, Drag stays three events.
    if (event.kind == PointerKind::Drag && !waiting.empty() && waiting.back().kind == PointerKind::Drag) {
        waiting.back() = event;
        return;
    }
    waiting.push_back(event);
}

bool PointerQueue::takePointerEvent(PointerEvent* event)
{
    if (waiting.empty()) return false;
    *event = waiting.front();
    waiting.pop_front();
    return true;
}

void PointerQueue::dropPointerInput()
{
    waiting.clear();
    // Counted even when nothing waited, so a stroke whose press was already taken still ends.
    ++interruptions;
}

bool PointerQueue::takePointerPress()
{
    while (!waiting.empty()) {
        const PointerKind kind = waiting.front().kind;
        // Other kinds are discarded even when no press turns up; events behind a found press stay
        // queued.
        waiting.pop_front();
        if (kind == PointerKind::Press || kind == PointerKind::DoubleClick) {
            ++interruptions;
            return true;
        }
    }
    return false;
}
