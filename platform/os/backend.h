// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the emulated device meets the machine: a desktop or a scripted backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/display.h"
#include "platform/os/panel.h"
#include "platform/os/pointer.h"
#include "platform/os/types.h"

namespace os {

// PCM samples of a WAV that starts playing.
struct SoundClip {
    uint32_t sampleRate = 0;
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> samples;
    DWORD durationMs = 0;
    DWORD startsAfterMs = 0;  // the sound begins this long after it is handed over
};

class Backend {
public:
    virtual ~Backend() = default;

    // Clock.
    virtual DWORD now() = 0;
    virtual void sleep(DWORD milliseconds) = 0;
    // Waits until input arrives (the backend posts it as messages) or the tick count reaches the
    // deadline. May return early; the caller checks again.
    virtual void waitUntil(DWORD deadline) = 0;
    // How late a timer may fire so that it shares the wake-up of a wait's deadline; 0: on time.
    virtual DWORD timerSlack() { return 0; }
    // Whether the game's loop may sleep on a still board, and each frame be shown as it is drawn: a
    // window on the real clock (the desktop, the page). The scripted backend keeps the phone's 30 ms
    // grid of frames and timer ticks, on which every frame falls where it did on the phone.
    virtual bool restsWhenStill() const { return false; }
    // Sleeps until input arrives (the backend posts it as messages) or, when one is given, the tick
    // count reaches the deadline; no timer of the window's ends it. May return early; the caller
    // checks again. Asked only of a backend that rests when still.
    virtual void restUntil(std::optional<DWORD> deadline) { waitUntil(deadline.value_or(now() + 1000)); }
    virtual void frameBegun() {}
    // Turns input that has arrived into posted messages, without waiting.
    virtual void pollInput() {}

    // The system message box; answers the button pressed.
    virtual int messageBox(const std::string& caption, const std::string& text) = 0;

    // Display memory of the game display library.
    virtual GXDisplayProperties displayProperties() = 0;
    virtual uint8_t* displayMemory() = 0;
    virtual void displayUpdated() {}
    virtual void displaySuspended(bool /*suspended*/) {}
    // What the window draws over the display changed (null: the layer is cleared).
    virtual void overlayChanged(int /*layer*/, const DisplayOverlay* /*overlay*/) {}
    // The side panel's new picture (only a backend whose window shows a panel draws it).
    virtual void panelChanged(const PanelPicture& /*picture*/) {}
    virtual bool panelShown() { return false; }
    virtual PanelForm panelForm() { return PanelForm::Beside; }
    // The game asks for the hand (something under the pointer can be clicked) or the arrow.
    virtual void cursorChanged(bool /*hand*/) {}

    // The game's window became visible or hidden. Hidden while it has the focus, it sent itself away.
    virtual void windowShown(bool /*visible*/, bool /*hadFocus*/) {}
    // The game's window wants the front.
    virtual void windowRaised() {}

    // Sound output: one voice. A new clip replaces what plays.
    virtual void playClip(const SoundClip& /*clip*/) {}
    virtual void stopClip() {}

    // A file of the game could not be saved in the device folder, for the reason given (the old file
    // is whole; the game plays on). The desktop tells its user once a session.
    virtual void fileNotSaved(const std::string& /*deviceFolder*/, const std::string& /*reason*/) {}

    // Whether the run keeps its logs of sounds, in-game messages and system boxes, which the state
    // report reads (headless, the page's tests). The desktop, where nobody reads them, keeps none: a
    // long session would only grow them.
    virtual bool keepsRunLogs() const { return true; }

    // Another copy of the game on the same device.
    virtual bool otherCopyRunning() { return false; }
    virtual void askOtherCopyToFront() {}

    // Ends the process; never returns.
    [[noreturn]] virtual void exitProcess(int code) = 0;
};

void installBackend(Backend* backend);
Backend& backend();
bool hasBackend();

// The message queue of the game's window, for backends that deliver input.
void postInput(UINT message, WPARAM wParam, LPARAM lParam);
HWND gameWindow();
// Whether the game's window has the keyboard focus (as the focus messages delivered so far say).
bool windowHasFocus();

// A system message box as logged for the headless state.
struct SystemBoxRecord {
    DWORD time;
    std::string caption;
    std::string text;
};
const std::vector<SystemBoxRecord>& systemBoxLog();

// The game's own message boxes shown in this run, kept like the system boxes for the state report.
struct GameMessageRecord {
    DWORD time;
    std::string title;
    std::string text;
};
void logGameMessage(const GameMessageRecord& record);
const std::vector<GameMessageRecord>& gameMessageLog();

}  // namespace os
