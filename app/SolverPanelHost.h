// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel in the running program: it follows the game each frame, plays Solve's and Rewind's
// keys through the phone's own key messages (marked as the panel's), hands its picture and the
// hint's marks to the window, and takes the panel's clicks and desktop keys.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/DesktopSettings.h"
#include "app/SolverPanelPicture.h"
#include "assist/SolverPanel.h"
#include "platform/os/panel.h"
#include "platform/os/types.h"

class Application;

// What the panel posts in a key message's lParam, so that the player's own keys can be told apart.
constexpr os::LPARAM PANEL_POSTED_KEY = 0x40000000;

class SolverPanelHost {
public:
    // live: a worker thread judges as the game goes, and the picture follows every frame (the
    // desktop); otherwise a verdict is judged only when the picture or a button needs it (headless).
    // The desktop's settings keep Winnable deals only; without them (headless) it is not kept.
    SolverPanelHost(bool live, std::unique_ptr<DesktopSettingsStore> settings);
    // Live, with the verdicts of another source (the page's Web Worker).
    SolverPanelHost(std::unique_ptr<assist::VerdictSource> liveVerdicts,
                    std::unique_ptr<DesktopSettingsStore> settings);
    ~SolverPanelHost();

    // The game the panel follows from now on: the window's, once start-up has built it.
    void follow(const Application& app) { game = &app; }
    // At the start of each frame of the game, before the keys are read.
    void frameBegins();
    // The panel's picture and the hint's marks over the display, handed to the window.
    void paint();
    // The same where the panel follows the game as it goes (the desktop): for a picture shown at once.
    void follow();
    void click(int x, int y);
    void key(char character);
    // A key or pointer message of the player's own: it stops Solve and Rewind.
    void playerInput() { panel.playerInput(); }
    // The panel has work under way (a verdict judged, Solve or Rewind playing): the board is not
    // still. The picture is brought up to date on the way.
    bool busy();
    // The steps of a card's glide: while Solve plays, at Solve's own pace, whatever the animation
    // speed (off stays off); `fullSteps` are the speed's steps of a single card.
    int32_t glideSteps(int32_t steps, int32_t fullSteps) const;
    // What the picture handed over shows (nothing before the first), for the page's tests.
    const std::optional<assist::PanelView>& shown() const { return painted; }

private:
    SolverPanelHost(std::unique_ptr<assist::VerdictSource> verdicts, bool live,
                    std::unique_ptr<DesktopSettingsStore> settings);
    void press(PanelButton button);
    void showHint(const std::optional<rules::PlayerMove>& hint);

    const Application* game = nullptr;
    std::unique_ptr<assist::VerdictSource> verdicts;
    assist::SolverPanel panel;
    bool live;
    std::unique_ptr<DesktopSettingsStore> settings;
    std::optional<rules::PlayerMove> hintShown;
    std::optional<assist::PanelView> painted;  // what the picture handed over shows
    os::PanelForm paintedForm = os::PanelForm::Beside;
};

// The program's panel, if it shows one.
void installSolverPanel(std::unique_ptr<SolverPanelHost> host);
SolverPanelHost* solverPanel();
