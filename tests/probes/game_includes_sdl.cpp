// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled with the game library's own include path and links: it must fail, because the game code
// does not see SDL's headers (only the desktop backend does).
#include <SDL.h>

int gameSourceThatUsesSdl() { return SDL_GetTicks() > 0 ? 1 : 0; }
