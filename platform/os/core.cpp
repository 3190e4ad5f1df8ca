// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated window system of the phone: one window, its message queue and timers, the clock,
// the system message box, the shell's task bar, and the display library, over the installed backend.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/display.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "platform/os/msgbox.h"
#include "platform/os/runlog.h"
#include "platform/os/shell.h"
#include "platform/os/wide.h"

namespace os {

namespace {

// Handles of the few windows the game can meet.
HWND const kGameWindow = reinterpret_cast<HWND>(0x100);
// The handle values are only compared, never followed as pointers. Their lowest bit is clear,
// which SetForegroundWindow relies on when it masks that bit off.
HWND const kTaskbarWindow = reinterpret_cast<HWND>(0x200);
HWND const kDesktopWindow = reinterpret_cast<HWND>(0x300);
HWND const kOtherCopyWindow = reinterpret_cast<HWND>(0x400);

// due is the absolute tick of the next firing. The period is at least 1, because SetTimer raises
// zero to 1; the catch-up loop in PeekMessageW would not end with a period of zero.
struct Timer {
    HWND window;
    uintptr_t id;
    DWORD period;
    DWORD due;
};

// The state that the functions here share. Posted messages wait in queue, while timers stay in
// their own list and become messages only when PeekMessageW finds them due. Both focus flags start
// true, so a WM_SETFOCUS that arrives before any WM_KILLFOCUS is dropped as no change.
struct WindowSystem {
    Backend* backend = nullptr;
    bool classRegistered = false;
    WNDPROC windowProc = nullptr;
    bool windowExists = false;
    bool windowVisible = false;
    bool hasFocus = true;      // as the focus messages dispatched so far say
    bool focusQueued = true;   // as it will be once the queued messages are dispatched
    RECT windowRect{0, 0, 176, 220};
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    bool taskbarVisible = true;
    bool displayOpen = false;
    std::vector<SystemBoxRecord> systemBoxes;
    std::vector<GameMessageRecord> gameMessages;
};

// Created at the first call and never deleted, so it can still be used while static objects are
// destroyed at exit.
WindowSystem& system()
{
    static WindowSystem* instance = new WindowSystem();
    return *instance;
}

// False before CreateWindowExW and after DestroyWindow, even for the right handle value.
bool isOwnWindow(HWND window) { return window == kGameWindow && system().windowExists; }

// The signed difference stays right when the 32-bit tick count wraps: from 0xFFFFFFF0 to 0x10 is
// 32. It holds for spans below 2^31 ms, about 24 days; comparing ticks with < would fail at the
// wrap.
int32_t ticksUntil(DWORD from, DWORD to) { return static_cast<int32_t>(to - from); }

// The due timer that fires first, or null.
Timer* dueTimer(DWORD now)
{
    // The answer points into the timers vector, so it is good only until a timer is added or
    // removed. Between timers due at the same tick, the one earlier in the list wins.
    Timer* first = nullptr;
    for (Timer& timer : system().timers) {
        if (ticksUntil(now, timer.due) <= 0 && (first == nullptr || ticksUntil(first->due, timer.due) < 0)) {
            first = &timer;
        }
    }
    return first;
}

// Called just before the window procedure gets the message, so that windowHasFocus already gives
// the new answer inside the handler.
void trackFocus(UINT message)
{
    if (message == WM_SETFOCUS) system().hasFocus = true;
    if (message == WM_KILLFOCUS) system().hasFocus = false;
}

// A focus message that would not change the focus (the backend saw the same change the window system
// already made, say) is dropped, so every change reaches the window once.
bool queueFocusChange(UINT message)
{
    if (message != WM_SETFOCUS && message != WM_KILLFOCUS) return true;
    bool gains = message == WM_SETFOCUS;
    // Compared with focusQueued and not hasFocus, which lags behind while messages wait. With a
    // loss still queued, a following gain is a real change and must be kept.
    if (system().focusQueued == gains) return false;
    system().focusQueued = gains;
    return true;
}

void enqueue(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!queueFocusChange(message)) return;
    system().queue.push_back(MSG{kGameWindow, message, wParam, lParam, backend().now()});
}

}  // namespace

// Keeps the bare pointer and takes no ownership: the backend must outlive its use here.
void installBackend(Backend* backend) { system().backend = backend; }
bool hasBackend() { return system().backend != nullptr; }

Backend& backend()
{
    if (system().backend == nullptr) {
        std::fputs("freecell: no platform backend installed\n", stderr);
        std::abort();
    }
    return *system().backend;
}

HWND gameWindow() { return system().windowExists ? kGameWindow : nullptr; }
bool windowHasFocus() { return system().hasFocus; }

void postInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Input that arrives before the window is created or after it is destroyed is dropped.
    if (!system().windowExists) return;
    enqueue(message, wParam, lParam);
}

const std::vector<SystemBoxRecord>& systemBoxLog() { return system().systemBoxes; }

void logGameMessage(const GameMessageRecord& record)
{
    if (runLogsKept()) system().gameMessages.push_back(record);
}

const std::vector<GameMessageRecord>& gameMessageLog() { return system().gameMessages; }

// Checks for a backend first, because backend() aborts the process without one.
bool runLogsKept() { return hasBackend() && backend().keepsRunLogs(); }

// --- clock -------------------------------------------------------------------------------------

DWORD GetTickCount() { return backend().now(); }

void Sleep(DWORD milliseconds) { backend().sleep(milliseconds); }

// --- system message box --------------------------------------------------------------------------

int MessageBoxW(HWND, const WCHAR* text, const WCHAR* caption, UINT)
{
    // The record is built even when no log is kept, since the backend's box takes its UTF-8 texts
    // from it. It is logged before the box opens, so the time is that of the opening.
    SystemBoxRecord record{backend().now(), toUtf8(caption), toUtf8(text)};
    if (runLogsKept()) system().systemBoxes.push_back(record);
    return backend().messageBox(record.caption, record.text);
}

// --- windows -------------------------------------------------------------------------------------

BOOL RegisterClassW(const WNDCLASSW* windowClass)
{
    // There is room for one class only; a second registration fails.
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || system().classRegistered) return FALSE;
    system().classRegistered = true;
    system().windowProc = windowClass->lpfnWndProc;
    return TRUE;
}

HWND CreateWindowExW(DWORD, const WCHAR*, const WCHAR*, DWORD style, int x, int y, int width, int height, HWND,
                     HANDLE, HANDLE, void*)
{
    WindowSystem& ws = system();
    if (!ws.classRegistered || ws.windowExists) return nullptr;
    // Set before WM_CREATE is delivered, so that calls made by its handler, such as SetTimer or
    // PostMessageW, accept the window.
    ws.windowExists = true;
    ws.windowRect = RECT{x, y, x + width, y + height};
    ws.windowProc(kGameWindow, WM_CREATE, 0, 0);
    if ((style & WS_VISIBLE) != 0) ShowWindow(kGameWindow, SW_SHOW);
    return kGameWindow;
}

BOOL DestroyWindow(HWND window)
{
    if (!isOwnWindow(window)) return FALSE;
    // WM_DESTROY goes out while the window still exists, so its handler can still use the handle.
    // Messages left in the queue are not removed; DispatchMessageW ignores them afterwards.
    system().windowProc(window, WM_DESTROY, 0, 0);
    system().windowExists = false;
    system().timers.clear();
    return TRUE;
}

HWND FindWindowW(const WCHAR* className, const WCHAR*)
{
    std::string name = toUtf8(className);
    if (name == "HHTaskbar") return kTaskbarWindow;
    // This process's own window comes first; the backend is asked about another copy only while
    // there is none, as at startup.
    if (name == "Freecell") {
        if (system().windowExists) return kGameWindow;
        if (hasBackend() && backend().otherCopyRunning()) return kOtherCopyWindow;
    }
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    // The lowest bit of the handle is ignored: 0x401 is treated as 0x400.
    HWND plain = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t(1));
    if (plain == kOtherCopyWindow) {
        backend().askOtherCopyToFront();
        return TRUE;
    }
    if (isOwnWindow(plain)) {
        backend().windowRaised();
        return TRUE;
    }
    return FALSE;
}

BOOL ShowWindow(HWND window, int command)
{
    bool visible = command != SW_HIDE && command != SW_MINIMIZE;
    if (window == kTaskbarWindow) {
        system().taskbarVisible = visible;
        return TRUE;
    }
    if (isOwnWindow(window)) {
        bool was = system().windowVisible;
        system().windowVisible = visible;
        // focusQueued must be read before the WM_KILLFOCUS below is queued, which clears it; the
        // backend is told whether the window had the focus when it was hidden.
        backend().windowShown(visible, system().focusQueued);
        // The focus leaves a window that is hidden.
        if (!visible) enqueue(WM_KILLFOCUS, 0, 0);
        // Answers whether the window was visible before, not whether the call succeeded.
        return was ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL UpdateWindow(HWND window) { return isOwnWindow(window) ? TRUE : FALSE; }

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!isOwnWindow(window) || rect == nullptr) return FALSE;
    *rect = system().windowRect;
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    if (!isOwnWindow(window)) return FALSE;
    // Only the rectangle is recorded; the window gets no message about its new place or size.
    system().windowRect = RECT{x, y, x + width, y + height};
    return TRUE;
}

HWND GetDesktopWindow() { return kDesktopWindow; }

HANDLE BeginPaint(HWND, PAINTSTRUCT* paint)
{
    if (paint != nullptr) paint->hdc = nullptr;
    return nullptr;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

// --- messages ------------------------------------------------------------------------------------

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message itself is not carried over: anything posted to the other copy only asks it to
    // come to the front.
    if (window == kOtherCopyWindow) {
        backend().askOtherCopyToFront();
        return TRUE;
    }
    if (!isOwnWindow(window)) return FALSE;
    enqueue(message, wParam, lParam);
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == kOtherCopyWindow) {
        backend().askOtherCopyToFront();
        return 0;
    }
    if (!isOwnWindow(window)) return 0;
    // A sent focus message skips the queue, so both focus flags change here at once. One that
    // changes nothing answers 0 without reaching the window.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        if (!queueFocusChange(message)) return 0;
        trackFocus(message);
    }
    return system().windowProc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    // Pushed directly, without a window, so it works whether or not the window exists. Messages
    // queued earlier are still read first.
    system().queue.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, backend().now()});
}

BOOL PeekMessageW(MSG* message, HWND, UINT, UINT, UINT remove)
{
    WindowSystem& ws = system();
    // Polled before the queue is read, so that input which has just arrived goes ahead of a due
    // timer. The window and message range filters are ignored.
    backend().pollInput();
    if (!ws.queue.empty()) {
        if (message != nullptr) *message = ws.queue.front();
        if (remove == PM_REMOVE) ws.queue.pop_front();
        return TRUE;
    }
    // Timer messages are made when nothing else waits, one per due timer, as on the phone.
    DWORD now = backend().now();
    // Without PM_REMOVE the timer keeps its due time, and the next call reports it again.
    if (Timer* timer = dueTimer(now)) {
        if (message != nullptr) *message = MSG{timer->window, WM_TIMER, timer->id, 0, now};
        if (remove == PM_REMOVE) {
            // Missed periods are not made up for.
            while (ticksUntil(now, timer->due) <= 0) timer->due += timer->period;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*) { return TRUE; }

LRESULT DispatchMessageW(const MSG* message)
{
    // Also covers WM_QUIT, whose window is null: the loop that reads messages has to notice it
    // itself.
    if (message == nullptr || !isOwnWindow(message->hwnd)) return 0;
    trackFocus(message->message);
    return system().windowProc(message->hwnd, message->message, message->wParam, message->lParam);
}

// Setting an id again restarts that timer from now instead of adding a second one. The callback is
// ignored; the timer arrives as WM_TIMER through PeekMessageW.
uintptr_t SetTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC)
{
    if (!isOwnWindow(window)) return 0;
    DWORD period = milliseconds == 0 ? 1 : milliseconds;
    DWORD now = backend().now();
    for (Timer& timer : system().timers) {
        if (timer.id == id) {
            timer.period = period;
            timer.due = now + period;
            return id;
        }
    }
    system().timers.push_back(Timer{window, id, period, now + period});
    return id;
}

// Timer messages are never queued, so nothing is left to purge: after this, PeekMessageW makes no
// more of them for the id.
BOOL KillTimer(HWND, uintptr_t id)
{
    auto& timers = system().timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->id == id) {
            timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

namespace {

void (*beforeWait)() = nullptr;

}  // namespace

void SetBeforeWaitHook(void (*hook)()) { beforeWait = hook; }

// Returns with the message or due timer still in place for PeekMessageW to fetch. The hook runs
// once a call, before the first poll, even when there turns out to be nothing to wait for.
void WaitForMessageOrTime(DWORD deadline)
{
    if (beforeWait != nullptr) beforeWait();
    WindowSystem& ws = system();
    for (;;) {
        backend().pollInput();
        DWORD now = backend().now();
        if (!ws.queue.empty() || dueTimer(now) != nullptr) return;
        if (ticksUntil(now, deadline) <= 0) return;
        DWORD wake = deadline;
        for (const Timer& timer : ws.timers) {
            // Finds the earliest of the deadline and the timers. With a deadline of 1000 and
            // timers due at 990 and 1200, wake is 990.
            if (ticksUntil(timer.due, wake) > 0) wake = timer.due;
        }
        // A timer due just before the deadline may wait for it, where the backend allows: one wake-up
        // then serves both.
        if (ticksUntil(wake, deadline) <= int32_t(backend().timerSlack())) wake = deadline;
        backend().waitUntil(wake);
    }
}

bool RestsWhenStill() { return hasBackend() && backend().restsWhenStill(); }

// Unlike WaitForMessageOrTime, a due timer does not end this wait. Without a deadline it lasts
// until a message is queued.
void WaitForInputOrTime(std::optional<DWORD> deadline)
{
    // A change made just before a long rest is kept before it, not at the next input.
    if (beforeWait != nullptr) beforeWait();
    for (;;) {
        backend().pollInput();
        if (!system().queue.empty()) return;
        if (deadline && ticksUntil(backend().now(), *deadline) <= 0) return;
        backend().restUntil(deadline);
    }
}

// Looks only at what is already queued; it does not poll the backend and does not count due
// timers.
bool InputWaiting() { return !system().queue.empty(); }

void NoteFrameBegin() { backend().frameBegun(); }

void ExitProcess(int code)
{
    backend().exitProcess(code);
    std::abort();  // a backend's exit never comes back
}

// --- shell ---------------------------------------------------------------------------------------

BOOL SHFullScreen(HWND, DWORD state)
{
    // When both flags are given the task bar ends up visible, because showing is tested last.
    if ((state & SHFS_HIDETASKBAR) != 0) system().taskbarVisible = false;
    if ((state & SHFS_SHOWTASKBAR) != 0) system().taskbarVisible = true;
    return TRUE;
}

bool TaskbarVisible() { return system().taskbarVisible; }

// --- display library -----------------------------------------------------------------------------

int GXOpenDisplay(HWND window, DWORD)
{
    if (!isOwnWindow(window)) return 0;
    system().displayOpen = true;
    return 1;
}

int GXCloseDisplay()
{
    system().displayOpen = false;
    return 1;
}

// Null until GXOpenDisplay has succeeded and again after GXCloseDisplay, so a caller must check
// before drawing.
void* GXBeginDraw() { return system().displayOpen ? backend().displayMemory() : nullptr; }

int GXEndDraw()
{
    // The backend hears of a finished frame only while the display is open.
    if (!system().displayOpen) return 0;
    backend().displayUpdated();
    return 1;
}

GXDisplayProperties GXGetDisplayProperties() { return backend().displayProperties(); }

int GXSuspend()
{
    backend().displaySuspended(true);
    return 1;
}

int GXResume()
{
    backend().displaySuspended(false);
    return 1;
}

int GXOpenInput() { return 1; }
int GXCloseInput() { return 1; }

GXKeyList GXGetDefaultKeys(int)
{
    GXKeyList keys;
    keys.vkUp = VK_UP;
    keys.vkDown = VK_DOWN;
    keys.vkLeft = VK_LEFT;
    keys.vkRight = VK_RIGHT;
    keys.vkA = static_cast<short>(VK_RETURN);
    keys.vkB = static_cast<short>(VK_ESCAPE);
    keys.vkC = static_cast<short>(VK_F1);
    keys.vkStart = static_cast<short>(VK_F2);
    return keys;
}

}  // namespace os
