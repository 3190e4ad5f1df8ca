// SPDX-License-Identifier: GPL-3.0-or-later
// The window, its message queue and timers, and the message pumping of the one thread.
#pragma once

#include <optional>

#include "platform/os/types.h"

namespace os {

// Message numbers (our own; only WM_HIBERNATE's value is fixed by the phone).
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_WININICHANGE = 0x001A,
    WM_CANCELMODE = 0x001F,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_TIMER = 0x0113,
    WM_MOUSEFIRST = 0x0200,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSELAST = 0x020D,
    WM_HIBERNATE = 0x03FF,
};

// The stylus messages carry the display point in lParam (x in the low word, y in the high word, each
// a signed 16-bit value: a stroke that leaves the display goes on outside it) and the buttons held in
// wParam. The wheel's turn is in wParam's high word, in steps of WHEEL_DELTA, positive away from the user.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr int WHEEL_DELTA = 120;

inline LPARAM MAKELPARAM(int x, int y)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}
inline int GET_X_LPARAM(LPARAM value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF); }
inline int GET_Y_LPARAM(LPARAM value) { return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF); }
inline WPARAM MAKEWHEELWPARAM(int delta, WPARAM buttons)
{
    return static_cast<WPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16) | (buttons & 0xFFFF));
}
inline int GET_WHEEL_DELTA_WPARAM(WPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// WM_ACTIVATE's low word.
enum : WPARAM { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// ShowWindow commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_MINIMIZE = 6 };

// Window styles.
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// PeekMessageW removal flag.
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
};

struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HANDLE hInstance = nullptr;
    HANDLE hIcon = nullptr;
    HANDLE hCursor = nullptr;
    HANDLE hbrBackground = nullptr;
    const WCHAR* lpszMenuName = nullptr;
    const WCHAR* lpszClassName = nullptr;
};

struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};

struct PAINTSTRUCT {
    HANDLE hdc = nullptr;
};

BOOL RegisterClassW(const WNDCLASSW* windowClass);
HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HANDLE menu, HANDLE instance, void* param);
BOOL DestroyWindow(HWND window);
// Finds a top-level window of the class: our own window, the phone's task bar ("HHTaskbar"), or a copy
// of the game that already runs on the same device.
HWND FindWindowW(const WCHAR* className, const WCHAR* title);
BOOL SetForegroundWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
HWND GetDesktopWindow();
HANDLE BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);

uintptr_t SetTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC callback);
BOOL KillTimer(HWND window, uintptr_t id);

// Blocks until a message is waiting (a posted message, a key, a due timer) or the tick count reaches
// the deadline, whichever comes first. This is what keeps waiting loops from spinning.
void WaitForMessageOrTime(DWORD deadline);
// A look the shell takes whenever the program is about to wait (between frames, in an animation, in
// a message box): what changed since the last wait is already done. None by default.
void SetBeforeWaitHook(void (*hook)());

// Whether the game may rest on a still board (sleep with no timer ticking until input comes) and show
// each frame as soon as it is drawn: the desktop window and the page, not the scripted runs.
bool RestsWhenStill();
// Blocks until a message other than a timer's is waiting or, when one is given, the tick count
// reaches the deadline: the display timer does not end the rest.
void WaitForInputOrTime(std::optional<DWORD> deadline);
// Whether a posted message or input waits in the queue (timers not counted).
bool InputWaiting();

// Tells the platform that the main loop begins a frame (headless scripts count frames).
void NoteFrameBegin();

// Ends the process with the code; never returns.
[[noreturn]] void ExitProcess(int code);

}  // namespace os
