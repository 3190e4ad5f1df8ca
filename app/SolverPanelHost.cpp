// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's life in the program.
#include "app/SolverPanelHost.h"

#include <algorithm>
#include <cstdio>

#include "game/BoardMarks.h"
#include "assist/VerdictWorker.h"
#include "game/PlayedGame.h"
#include "lib/MessagePump.h"
#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/keytable.h"
#include "platform/os/messages.h"
#include "platform/os/panel.h"
#include "platform/os/pointer.h"
#include "screens/Application.h"

namespace {

// Connects the solver panel's logic to the running game and to the desktop window. Each frame it
// hands the panel a snapshot of the game and posts the key the panel asks for as phone input, so
// the panel plays through the same window procedure as the player. Clicks and keys on the panel
// become button presses, and the resulting view is painted beside the game, with its hint marked
// over the display.
std::unique_ptr<SolverPanelHost> installed;

// The game the panel follows: the one the window shows (none before start-up has built it).
assist::PanelGame panelGameOf(const Application* app)
{
    assist::PanelGame game;
    if (app == nullptr) return game;
    const rules::GameState& state = app->game.state;
    game.played = rules::playedGameOf(app->game);
    game.cursor = {state.cursor.row, state.cursor.column, state.selection.row, state.selection.column};
    game.playing = app->game.screenState == Playing;
    game.time = os::GetTickCount();
    return game;
}

rules::Table tableOf(const Application* app) { return app != nullptr ? app->game.state.table : rules::Table{}; }

// As the platform delivers a phone key (a digit as a press carrying its character), marked.
void postMarked(const os::PhoneKey& key)
{
    // Without the mark, notePlayersInput would take the panel's own key for the player's and stop
    // the play that posted it.
    os::postInput(os::WM_KEYDOWN, key.code, PANEL_POSTED_KEY);
    if (key.isCharacter) os::postInput(os::WM_CHAR, key.code, PANEL_POSTED_KEY);
    os::postInput(os::WM_KEYUP, key.code, PANEL_POSTED_KEY);
}

// A single card glides in this many steps while Solve plays (a run's cards in half as many), as at
// the fastest of the ten speeds: a move and the cards it sends home fit about a third of a second.
constexpr int32_t kSolveGlideSteps = 4;

std::unique_ptr<assist::VerdictSource> verdictSource(bool live)
{
    if (live) return std::make_unique<assist::VerdictWorker>();
    return std::make_unique<assist::VerdictOnRequest>();
}

}  // namespace

SolverPanelHost::SolverPanelHost(bool live, std::unique_ptr<DesktopSettingsStore> settings)
    : SolverPanelHost(verdictSource(live), live, std::move(settings))
{
}

SolverPanelHost::SolverPanelHost(std::unique_ptr<assist::VerdictSource> liveVerdicts,
                                 std::unique_ptr<DesktopSettingsStore> settings)
    : SolverPanelHost(std::move(liveVerdicts), true, std::move(settings))
{
}

SolverPanelHost::SolverPanelHost(std::unique_ptr<assist::VerdictSource> source, bool live,
                                 std::unique_ptr<DesktopSettingsStore> kept)
    : verdicts(std::move(source)), panel(*verdicts), live(live), settings(std::move(kept))
{
    if (settings) panel.setWinnableOnly(settings->load().winnableDealsOnly);
}

SolverPanelHost::~SolverPanelHost() = default;

void SolverPanelHost::frameBegins()
{
    // A desktop window without room for the panel does without it.
    if (!os::PanelShown()) return;
    if (std::optional<std::string> name = panel.frame(panelGameOf(game))) {
        if (const os::PhoneKey* key = os::findPhoneKey(*name)) {
            postMarked(*key);
            // Taken at once, the key is read by this frame: one key a frame.
            pumpMessages();
        }
    }
    follow();
}

void SolverPanelHost::follow()
{
    if (live && os::PanelShown()) paint();
}

bool SolverPanelHost::busy()
{
    if (!os::PanelShown()) return false;
    // Asked first, then painted: a verdict that came before the question is shown, one still to
    // come keeps the board from resting.
    const bool working = panel.busy();
    follow();
    return working;
}

void SolverPanelHost::paint()
{
    panel.observe(panelGameOf(game));
    assist::PanelView view = panel.view();
    const os::PanelForm form = os::PanelFormShown();
    // An idle board draws nothing again.
    if (painted && *painted == view && paintedForm == form) return;
    painted = view;
    paintedForm = form;
    const os::PanelSize size = os::panelSize(form);
    Surface surface(size.width, size.height);
    drawSolverPanel(surface, view, form);
    os::PanelPicture picture;
    picture.form = form;
    picture.pixels.assign(surface.pixels, surface.pixels + size.width * size.height);
    os::SetPanelPicture(picture);
    showHint(view.hint);
}

void SolverPanelHost::showHint(const std::optional<rules::PlayerMove>& hint)
{
    if (hint == hintShown) return;
    hintShown = hint;
    if (hint) os::SetDisplayOverlay(os::OVERLAY_HINT, hintMarks(tableOf(game), *hint));
    else os::ClearDisplayOverlay(os::OVERLAY_HINT);
}

void SolverPanelHost::press(PanelButton button)
{
    panel.observe(panelGameOf(game));
    switch (button) {
        case PanelButton::Hint: panel.pressHint(); break;
        case PanelButton::Solve: panel.pressSolve(); break;
        case PanelButton::Rewind: panel.pressRewind(); break;
        case PanelButton::WinnableOnly: {
            panel.setWinnableOnly(!panel.winnableDealsOnly());
            std::string error;
            const bool winnable = panel.winnableDealsOnly();
            if (settings && !settings->change([&](DesktopSettings& s) { s.winnableDealsOnly = winnable; }, &error)) {
                std::fprintf(stderr, "freecell: %s\n", error.c_str());
            }
            break;
        }
        case PanelButton::None: return;
    }
    paint();
}

int32_t SolverPanelHost::glideSteps(int32_t steps, int32_t fullSteps) const
{
    if (!panel.playsLine() || steps <= 0 || fullSteps <= 0) return steps;
    return std::max<int32_t>(1, steps * kSolveGlideSteps / fullSteps);
}

void SolverPanelHost::click(int x, int y) { press(panelButtonAt(x, y, os::PanelFormShown())); }

void SolverPanelHost::key(char character) { press(panelButtonForKey(character)); }

// Destroys the host installed before, so a pointer kept from solverPanel() is no longer valid
// after this call.
void installSolverPanel(std::unique_ptr<SolverPanelHost> host) { installed = std::move(host); }

SolverPanelHost* solverPanel() { return installed.get(); }
