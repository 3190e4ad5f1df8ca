// SPDX-License-Identifier: GPL-3.0-or-later
// What the screens ask of the phone's shell: to send the game to the background, as Back does during
// play and End, Talk and Home do everywhere (each saves first and clicks as the shell does it).
#pragma once

class PhoneShell {
public:
    virtual ~PhoneShell() = default;
    // Back during play: the records saved, the window deactivated.
    virtual void leaveOnBack() = 0;
    // End, Talk and Home: the same, and the phone's home screen shown when the focus has gone.
    virtual void leaveForHomeScreen() = 0;
};
