// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's events between the window procedure and the screens: queued in order, handed over
// at the frame's start like the keys, a press and its release kept together on the screen they began.
#include "app/PointerInput.h"

#include "app/PointerScreens.h"
#include "game/Application.h"
#include "game/GameController.h"
#include "platform/os/messages.h"
#include "platform/os/pointer.h"
#include "screens/PointerQueue.h"

namespace {

struct PointerState {
    bool pressed = false;  // a press went to the screen and its release has not come yet
    ScreenState pressedOn = Splash;
    uint32_t interruptions = 0;  // the queue's count when the press came
    bool hovering = false;  // the last move the pointer made, for the cursor of a screen that changed under it
    DisplayPoint hoveredAt{0, 0};
};

PointerState& pointer()
{
    static PointerState* state = new PointerState();
    return *state;
}

bool gameExists() { return theApplication != nullptr && theApplication->controller != nullptr && theApplication->game != nullptr; }

// While the pointer hovers, the cursor shows whether a tap there would do anything.
void showCursorFor(DisplayPoint at)
{
    bool hand = false;
    if (gameExists()) hand = pointerHandlersFor(controller().screenState).clickable(board(), at);
    os::SetCursor(os::LoadCursorW(nullptr, hand ? os::IDC_HAND : os::IDC_ARROW));
}

void queue(PointerKind kind, DisplayPoint at, int32_t steps = 0) { queuePointerEvent(PointerEvent{kind, at.x, at.y, steps}); }

void releasePress()
{
    pointer().pressed = false;
    dropCarriedCard();
}

// A message box that took the pointer, or a key that left the screen, ends the stroke.
void endStrokeIfInterrupted()
{
    PointerState& state = pointer();
    if (state.pressed && (state.pressedOn != controller().screenState || state.interruptions != pointerInterruptions())) {
        releasePress();
    }
}

void handle(FreecellGame& game, const PointerEvent& event)
{
    PointerState& state = pointer();
    endStrokeIfInterrupted();
    const ScreenState screen = controller().screenState;
    const PointerHandlers& handlers = pointerHandlersFor(screen);
    const bool sameScreen = state.pressed && state.pressedOn == screen;
    const DisplayPoint at{event.x, event.y};
    switch (event.kind) {
        case PointerKind::Press:
            state.pressed = true;
            state.pressedOn = screen;
            state.interruptions = pointerInterruptions();
            handlers.press(game, at);
            break;
        case PointerKind::DoubleClick:
            // The second click belongs to what the first clicked: a screen that the first opened
            // does not take it.
            if (state.pressedOn != screen) {
                state.pressed = false;
                break;
            }
            state.pressed = true;
            state.interruptions = pointerInterruptions();
            handlers.doubleClick(game, at);
            break;
        case PointerKind::Drag:
            if (sameScreen) handlers.drag(game, at);
            break;
        case PointerKind::Release:
            if (sameScreen) handlers.release(game, at);
            releasePress();
            break;
        case PointerKind::Wheel:
            handlers.wheel(game, at, event.steps);
            break;
    }
    // A screen left (or a message box shown) while the button was held drops what it carried.
    endStrokeIfInterrupted();
}

}  // namespace

void onPointerMessage(os::UINT message, os::WPARAM wParam, os::LPARAM lParam)
{
    const DisplayPoint at{os::GET_X_LPARAM(lParam), os::GET_Y_LPARAM(lParam)};
    switch (message) {
        case os::WM_MOUSEMOVE:
            pointer().hovering = true;
            pointer().hoveredAt = at;
            showCursorFor(at);
            if ((wParam & os::MK_LBUTTON) != 0) queue(PointerKind::Drag, at);
            break;
        case os::WM_LBUTTONDOWN:
            queue(PointerKind::Press, at);
            break;
        case os::WM_LBUTTONUP:
            queue(PointerKind::Release, at);
            break;
        case os::WM_LBUTTONDBLCLK:
            queue(PointerKind::DoubleClick, at);
            break;
        case os::WM_MOUSEWHEEL: {
            const int32_t steps = os::GET_WHEEL_DELTA_WPARAM(wParam) / os::WHEEL_DELTA;
            if (steps != 0) queue(PointerKind::Wheel, at, steps);
            break;
        }
        default:
            break;
    }
}

void handlePointerInput(FreecellGame& game)
{
    PointerState& state = pointer();
    // A key may have left the screen the button was pressed on, or changed what lies under the pointer.
    endStrokeIfInterrupted();
    // A handler may wait (an animation, a message box) and more events come meanwhile: each is
    // taken off before it is handled.
    PointerEvent event{};
    while (takePointerEvent(&event)) handle(game, event);
    glideCarriedCardsBack(game);
    if (state.hovering) showCursorFor(state.hoveredAt);
}
