// SPDX-License-Identifier: GPL-3.0-or-later
// Sleeping until the window system has something for the game, a descriptor of the game's own is
// readable, or the time is up: one poll() on the X connection, where SDL's own wait reads the
// connection several times before it sleeps.
#pragma once

#include <SDL.h>

namespace desktop {

class EventWait {
public:
    // Finds the window's connection to the window system; without an X11 one, waits go through SDL.
    void attach(SDL_Window* window);
    void detach() { display_ = nullptr; }
    bool available() const { return display_ != nullptr; }

    struct Woken {
        bool windowSystem = false;  // something to read: SDL_PumpEvents takes it
        bool other = false;         // the other descriptor is readable
    };
    // Sends what is buffered for the window system, then sleeps at most `milliseconds` unless events
    // have already arrived. `other` is a descriptor to wake for, or -1.
    Woken wait(int milliseconds, int other);

private:
    void* display_ = nullptr;  // the Xlib Display, kept out of this header
};

}  // namespace desktop
