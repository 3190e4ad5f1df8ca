// The game's entry in the browser: the page's backend on the device folder that the page keeps in the
// browser's storage, and what the page's tests and benchmark ask of the running game.
#include <cstdio>
#include <string>

#include "app/MainLoop.h"
#include "app/StateReport.h"
#include "game/Application.h"
#include "game/FreecellGame.h"
#include "gfx/Surface.h"
#include "platform/os/device.h"
#include "platform/os/messages.h"
#include "platform/os/msgbox.h"
#include "platform/os/wide.h"
#include "platform/web/WebBackend.h"

// Plain exports: the page calls them while the program is suspended in a wait, between two messages.
extern "C" {

// The game's state as the headless state's JSON; valid until the next call.
const char* freecell_state()
{
    static std::string text;
    text = gameStateJson();
    return text.c_str();
}

// Draws the board count times into the back buffer, as the native frame benchmark does; the next
// frame draws the screen again.
void freecell_draw_board(int count)
{
    if (theApplication == nullptr || theApplication->game == nullptr) return;
    Surface surface = screenSurface();
    for (int i = 0; i < count; ++i) board().drawBoard(surface);
}

}  // extern "C"

int main()
{
    os::installBackend(web::makeBrowserBackend().release());
    std::string error;
    if (!os::openDevice(web::kDeviceFolder, web::kDataFolder, &error)) {
        std::fprintf(stderr, "freecell: %s\n", error.c_str());
        os::MessageBoxW(nullptr, os::fromUtf8(error).c_str(), L"Freecell", os::MB_OK | os::MB_ICONEXCLAMATION);
        os::ExitProcess(1);
    }
    WinMain();
    os::ExitProcess(0);
}
