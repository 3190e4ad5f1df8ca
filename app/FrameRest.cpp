// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop's rest on a still board.
#include "app/FrameRest.h"

#include <algorithm>
#include <vector>

#include "app/SolverPanelHost.h"
#include "gfx/Surface.h"
#include "lib/MessagePump.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "screens/Application.h"
#include "screens/SelectGame.h"

FrameRest restAfterFrame(const FrameFacts& facts)
{
    FrameRest rest;
    // Comes before the test for the background, so that waiting input is handled there too before
    // any sleep.
    if (facts.inputDispatched || facts.inputWaiting || facts.panelBusy) return rest;
    // In the background nothing is drawn and nothing moves; the keys still come as input.
    if (facts.suspended) {
        rest.allowed = true;
        return rest;
    }
    // Both are tested because the screen can change within a frame: the one just drawn or the one
    // coming next may be the moving one.
    for (ScreenState screen : {facts.screen, facts.drawnScreen}) {
        if (screen == Splash || screen == Dealing) return rest;
    }
    if (!facts.pictureUnchanged) return rest;
    rest.allowed = true;
    // Only this screen sets a time; on the others the rest lasts until input comes.
    if (facts.screen == SelectGame) rest.wakeAt = selectGameCursorChangesAt(facts.now);
    return rest;
}

namespace {

std::vector<Pixel>& lastPicture()
{
    // Made on first use and never deleted, so no destructor runs for it at exit.
    static std::vector<Pixel>* picture = new std::vector<Pixel>();
    return *picture;
}

bool panelBusy()
{
    SolverPanelHost* panel = solverPanel();
    return panel != nullptr && panel->busy();
}

}  // namespace

bool framePictureUnchanged()
{
    std::vector<Pixel>& last = lastPicture();
    const size_t size = size_t(SCREEN_WIDTH) * SCREEN_HEIGHT;
    // On the first call the kept picture is empty, so the sizes differ and the frame counts as
    // changed.
    const bool unchanged = last.size() == size && std::equal(last.begin(), last.end(), backBuffer);
    // The kept picture is replaced in the same call that compares it, so call this once a frame: a
    // second call would find the picture unchanged.
    if (!unchanged) last.assign(backBuffer, backBuffer + size);
    return unchanged;
}

void restWhileStill(Application& app, bool inputDispatched, ScreenState drawnScreen, bool pictureUnchanged)
{
    if (!os::RestsWhenStill()) return;
    FrameFacts facts;
    facts.screen = app.game.screenState;
    facts.drawnScreen = drawnScreen;
    facts.suspended = isSuspended();
    facts.inputDispatched = inputDispatched;
    facts.pictureUnchanged = pictureUnchanged;
    // Input can arrive after the frame dispatched its own, so all three sources are asked again
    // just before the sleep; a key already queued must not wait for the next one.
    facts.inputWaiting =
        os::InputWaiting() || app.input.keys.keyPressPending() || app.input.pointer.pointerEventWaiting();
    facts.panelBusy = panelBusy();
    facts.now = os::GetTickCount();
    const FrameRest rest = restAfterFrame(facts);
    if (!rest.allowed) return;
    os::WaitForInputOrTime(rest.wakeAt);
    pumpMessages();
}
