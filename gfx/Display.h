// SPDX-License-Identifier: GPL-3.0-or-later
// The phone's display under the back buffer: its layout, taken once at start-up, and the copy of a
// finished frame into its memory.
#pragma once

// Takes the display's layout (bits per pixel, pitches) again, as start-up does.
void readDisplayProperties();
// Copies the back buffer to the display; nothing while there is no 16-bit display or no back buffer.
void presentFrame();
// A frame just drawn into the back buffer. Where the game rests when still (the desktop window, the
// page) it is shown at once, as it is drawn; in the scripted runs the display timer shows it, as on the
// phone.
void showDrawnFrame();
