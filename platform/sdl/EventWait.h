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
        bool channel = false;       // the channel's descriptor is readable
        bool devices = false;       // the input devices' watch is readable
    };
    // Sends what is buffered for the window system, then sleeps at most `milliseconds` (-1: for as
    // long as it takes) unless events have already arrived. `channel` and `devices` are descriptors to
    // wake for, or -1.
    Woken wait(int milliseconds, int channel, int devices);

private:
    void* display_ = nullptr;  // the Xlib Display, kept out of this header
};

}  // namespace desktop
