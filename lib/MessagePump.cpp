// SPDX-License-Identifier: GPL-3.0-or-later
// The message pump over the phone's message queue.
#include "lib/MessagePump.h"

#include "platform/os/clock.h"
#include "platform/os/messages.h"

namespace {

// Drains the system message queue into the window procedure, with one shared flag that makes each
// pump sleep briefly while the game is suspended.
bool suspendedNow = false;

}  // namespace

bool isSuspended() { return suspendedNow; }

void setSuspended(bool suspended) { suspendedNow = suspended; }

void pumpMessages()
{
    os::MSG message;
    while (os::PeekMessageW(&message, nullptr, 0, 0, os::PM_REMOVE)) {
        if (message.message == os::WM_QUIT) os::ExitProcess(static_cast<int>(message.wParam));
        os::TranslateMessage(&message);
        os::DispatchMessageW(&message);
    }
    if (suspendedNow) os::Sleep(1);
}

void pumpMessagesUntil(os::DWORD deadline)
{
    pumpMessages();
    // The signed difference survives the wrap of the tick count: at 0xFFFFFFFB a deadline of 5
    // gives -10, so the wait goes on.
    while (static_cast<int32_t>(os::GetTickCount() - deadline) < 0) {
        os::WaitForMessageOrTime(deadline);
        pumpMessages();
    }
}
