// SPDX-License-Identifier: GPL-3.0-or-later
// The wait on the X connection: flushed first when requests wait to go, and skipped when Xlib already
// holds events it read while it waited for a reply.
#include "platform/sdl/EventWait.h"

#include <SDL_syswm.h>
#include <poll.h>

#if defined(FREECELL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlibint.h>  // the output buffer's ends, to flush only what waits
#endif

#include <cerrno>

namespace desktop {

void EventWait::attach(SDL_Window* window)
{
    display_ = nullptr;
#if defined(FREECELL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
    }
#else
    (void)window;
#endif
}

EventWait::Woken EventWait::wait(int milliseconds, int channel, int devices)
{
    Woken woken;
#if defined(FREECELL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    auto* display = static_cast<Display*>(display_);
    if (display == nullptr) return woken;
    // XFlush also reads the connection twice after writing; an idle frame has nothing to send.
    if (display->bufptr != display->buffer) XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) {
        woken.windowSystem = true;
        return woken;
    }
    // A descriptor of -1 is left out by poll itself.
    pollfd watched[3] = {{ConnectionNumber(display), POLLIN, 0}, {channel, POLLIN, 0}, {devices, POLLIN, 0}};
    const int count = ::poll(watched, 3, milliseconds < 0 ? -1 : milliseconds);
    if (count > 0) {
        woken.windowSystem = watched[0].revents != 0;
        woken.channel = watched[1].revents != 0;
        woken.devices = watched[2].revents != 0;
    }
    // A signal (SIGTERM) ends the wait early: SDL's next look turns it into its quit event.
    if (count < 0 && errno == EINTR) woken.windowSystem = true;
#else
    (void)milliseconds;
    (void)channel;
    (void)devices;
#endif
    return woken;
}

}  // namespace desktop
