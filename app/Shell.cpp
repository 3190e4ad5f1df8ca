// SPDX-License-Identifier: GPL-3.0-or-later
// The phone shell: the start-up of the window and display, the window procedure, the background and
// the shut-down.
#include "app/Shell.h"

#include "app/PointerInput.h"
#include "app/SolverPanelHost.h"
#include "cards/Random.h"
#include "game/PlayControls.h"
#include "gfx/Surface.h"
#include "platform/os/clock.h"
#include "platform/os/display.h"
#include "platform/os/messages.h"
#include "platform/os/panel.h"
#include "platform/os/shell.h"
#include "screens/Application.h"
#include "screens/PhoneInput.h"
#include "screens/PhoneShell.h"

namespace {

constexpr uintptr_t kDisplayTimer = 100;
constexpr os::UINT kDisplayPeriod = 30;
constexpr int kTaskbarHeight = 26;

os::HWND window = nullptr;
bool showDesktopOnLeave = false;
// Borrowed through showGame, not owned. It is null until the start-up has built the game, so the
// saves and loads here check it first.
Application* shownGame = nullptr;

// The shell's side of the screens' requests.
class WindowShell : public PhoneShell {
public:
    void leaveOnBack() override { suspendGame(); }
    void leaveForHomeScreen() override { goToBackground(); }
};

// Loss of activation and loss of focus both lead here; the suspended flag lets only the first of
// them do the work. It is set before the calls on the window, so a message that comes back out of
// them finds the game already asleep.
void goToSleep()
{
    if (!isSuspended()) {
        setSuspended(true);
        setFullScreen(false);
        os::GXSuspend();
        os::ShowWindow(window, os::SW_HIDE);
    }
}

// Undoes goToSleep. Activation and focus both call it, and the second finds nothing left to do.
// The window is shown before GXResume gives the display back to the game.
void wakeUp()
{
    if (isSuspended()) {
        setSuspended(false);
        setFullScreen(true);
        os::ShowWindow(window, os::SW_SHOW);
        os::SHFullScreen(window, os::SHFS_HIDETASKBAR);
        os::SHFullScreen(window, os::SHFS_HIDESTARTICON);
        os::SHFullScreen(window, os::SHFS_HIDESIPBUTTON);
        os::GXResume();
    }
}

// The player's own keys and pointer stop what the side panel plays; its own keys are marked.
void notePlayersInput(os::LPARAM lParam)
{
    SolverPanelHost* panel = solverPanel();
    if (panel != nullptr && (lParam & PANEL_POSTED_KEY) == 0) panel->playerInput();
}

os::LRESULT windowProcedure(os::HWND hwnd, os::UINT message, os::WPARAM wParam, os::LPARAM lParam)
{
    switch (message) {
        case os::WM_CREATE:
            // Kept first, because setFullScreen works on this variable. CreateWindowExW sends this
            // message before it returns, so openShell can use the window straight afterwards.
            window = hwnd;
            setFullScreen(true);
            os::SetTimer(hwnd, kDisplayTimer, kDisplayPeriod, nullptr);
            return 0;
        case os::WM_DESTROY:
            os::PostQuitMessage(0);
            return 0;
        case os::WM_ACTIVATE:
            // The low word holds the new state. Only the plain active state wakes the game here;
            // after an activation by a click, WM_SETFOCUS can do it.
            if (os::LOWORD(wParam) == os::WA_INACTIVE) {
                goToSleep();
                os::Sleep(0);
                os::Sleep(1);
            } else if (os::LOWORD(wParam) == os::WA_ACTIVE) {
                wakeUp();
                os::Sleep(1);
                presentFrame();
            }
            return 0;
        case os::WM_ENABLE:
            return 0;
        case os::WM_SETFOCUS:
            wakeUp();
            if (shownGame != nullptr) shownGame->game.loadRecords();
            os::SetTimer(hwnd, kDisplayTimer, kDisplayPeriod, nullptr);
            presentFrame();
            os::Sleep(1);
            return 0;
        case os::WM_KILLFOCUS:
        case os::WM_CANCELMODE:
            goToSleep();
            if (shownGame != nullptr) shownGame->game.saveRecordsOrTell();
            os::KillTimer(hwnd, kDisplayTimer);
            // Cleared as it is used, so only the departure that goToBackground asked for brings up
            // the desktop, not the next plain loss of focus.
            if (showDesktopOnLeave) {
                showDesktopOnLeave = false;
                os::ShowWindow(os::GetDesktopWindow(), os::SW_SHOW);
            }
            os::Sleep(1);
            return 0;
        case os::WM_PAINT: {
            // The begin and end pair marks the window as painted; without it Windows would keep
            // sending WM_PAINT. The picture itself comes from presentFrame.
            os::PAINTSTRUCT paint;
            os::BeginPaint(hwnd, &paint);
            os::EndPaint(hwnd, &paint);
            return 0;
        }
        case os::WM_CLOSE:
            closeGame();
            return 0;
        case os::WM_WININICHANGE:
            setFullScreen(true);
            return 0;
        case os::WM_KEYDOWN:
            notePlayersInput(lParam);
            if (phoneInput().keys.onKeyDown(os::LOWORD(wParam))) goToBackground();
            return 0;
        case os::WM_KEYUP:
            return 0;
        case os::WM_CHAR:
            notePlayersInput(lParam);
            phoneInput().keys.onChar(os::LOWORD(wParam));
            return 0;
        case os::WM_PANEL_CLICK:
            // The panel's clicks and keys skip notePlayersInput, which would stop a Solve or
            // Rewind before the panel saw the press.
            if (SolverPanelHost* panel = solverPanel()) panel->click(os::GET_X_LPARAM(lParam), os::GET_Y_LPARAM(lParam));
            return 0;
        case os::WM_PANEL_KEY:
            if (SolverPanelHost* panel = solverPanel()) panel->key(static_cast<char>(wParam));
            return 0;
        case os::WM_TIMER:
            if (!isSuspended()) presentFrame();
            return 0;
        case os::WM_HIBERNATE:
            goToBackground();
            return 0;
        default:
            if (message >= os::WM_MOUSEFIRST && message <= os::WM_MOUSELAST) {
                // Zero, not the message's own lParam: that holds the coordinates, and a y of -1
                // fills the high word with 0xFFFF, whose bits include the panel's mark, so the
                // pointer would be taken for the panel.
                notePlayersInput(0);
                onPointerMessage(phoneInput(), shownGame, message, wParam, lParam);
                return 0;
            }
            return os::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void setFullScreen(bool on)
{
    os::HWND taskbar = os::FindWindowW(L"HHTaskbar", nullptr);
    os::RECT rect;
    // openShell calls this once before there is a window: then the taskbar is still hidden but
    // nothing is moved, and rect, which GetWindowRect has not filled, is not read.
    bool haveWindow = window != nullptr && os::GetWindowRect(window, &rect);
    if (on) {
        os::SHFullScreen(window, os::SHFS_HIDETASKBAR | os::SHFS_HIDESIPBUTTON | os::SHFS_HIDESTARTICON);
        if (taskbar != nullptr) os::ShowWindow(taskbar, os::SW_HIDE);
        if (haveWindow) {
            os::MoveWindow(window, rect.left, rect.top - kTaskbarHeight, rect.right, rect.bottom + kTaskbarHeight,
                           os::TRUE);
        }
    } else {
        os::SHFullScreen(window, os::SHFS_SHOWTASKBAR | os::SHFS_SHOWSIPBUTTON | os::SHFS_SHOWSTARTICON);
        if (taskbar != nullptr) os::ShowWindow(taskbar, os::SW_SHOW);
        if (haveWindow) {
            os::MoveWindow(window, rect.left, rect.top + kTaskbarHeight, rect.right,
                           rect.bottom - 2 * kTaskbarHeight, os::TRUE);
        }
    }
}

void shutDown()
{
    // The taskbar comes back first, then input and display are closed before the buffer is freed.
    // Nothing is saved here; closeGame does that beforehand.
    setFullScreen(false);
    os::GXCloseInput();
    os::GXCloseDisplay();
    delete[] backBuffer;
    backBuffer = nullptr;
    os::ExitProcess(0);
}

namespace {

// The click and the save before the game leaves; while start-up still builds the game (the store's
// recovery notice waits then) there is nothing to save yet.
void clickAndSave()
{
    if (shownGame == nullptr) return;
    playClick(shownGame->game);
    shownGame->game.saveRecordsOrTell();
}

}  // namespace

void closeGame()
{
    clickAndSave();
    shutDown();
}

void suspendGame()
{
    clickAndSave();
    os::SendMessageW(window, os::WM_ACTIVATE, os::WA_INACTIVE, 0);
}

void goToBackground()
{
    clickAndSave();
    // Set before the message, since the loss of focus that reads it may come while the message is
    // handled.
    showDesktopOnLeave = true;
    os::SendMessageW(window, os::WM_ACTIVATE, os::WA_INACTIVE, 0);
}

bool openShell()
{
    // Only one copy runs: hand over to the one already there.
    if (os::HWND running = os::FindWindowW(L"Freecell", nullptr)) {
        os::SetForegroundWindow(reinterpret_cast<os::HWND>(reinterpret_cast<uintptr_t>(running) | 1));
        os::SendMessageW(running, os::WM_ACTIVATE, os::WA_ACTIVE, 0);
        return false;
    }
    // Cleared to zero by the empty brackets, and made before the window, whose procedure can ask
    // for a frame as soon as it gains the focus.
    backBuffer = new Pixel[SCREEN_WIDTH * SCREEN_HEIGHT]();
    setFullScreen(true);

    os::WNDCLASSW windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.lpszClassName = L"Freecell";
    if (!os::RegisterClassW(&windowClass)) return false;
    if (os::CreateWindowExW(os::WS_EX_TOPMOST, L"Freecell", L"Freecell", os::WS_VISIBLE, 0, 0, SCREEN_WIDTH,
                            SCREEN_HEIGHT, nullptr, nullptr, nullptr, nullptr) == nullptr) {
        return false;
    }
    os::ShowWindow(window, os::SW_SHOWNORMAL);
    os::UpdateWindow(window);

    // The copy in the install folder is tried first, then the system's own search; one of the two
    // is enough, and the start-up gives up only when both fail.
    if (os::LoadLibraryW(L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane\\gx.dll") == nullptr &&
        os::LoadLibraryW(L"gx.dll") == nullptr) {
        return false;
    }
    os::GXOpenDisplay(window, os::GX_FULLSCREEN);
    os::GXOpenInput();
    phoneInput().keys.setUpKeyMap();
    readDisplayProperties();
    crt::srand(os::GetTickCount());
    return true;
}

PhoneInput& phoneInput()
{
    static PhoneInput* input = new PhoneInput();
    return *input;
}

PhoneShell& phoneShell()
{
    static WindowShell* shell = new WindowShell();
    return *shell;
}

// Whoever built the game must pass null here before destroying it, as the window procedure would
// go on saving through the old pointer.
void showGame(Application* app) { shownGame = app; }

Application* runningGame() { return shownGame; }
