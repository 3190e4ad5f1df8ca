// The pointer's events between the window procedure and the screens: queued in order, handed over
// at the frame's start like the keys, a press and its release kept together on the screen they began.
#include "app/PointerInput.h"

#include <deque>

#include "app/Application.h"
#include "app/GameController.h"
#include "app/PointerScreens.h"
#include "platform/os/messages.h"
#include "platform/os/pointer.h"

namespace {

enum class PointerKind { Press, Drag, Release, DoubleClick, Wheel };

struct PointerEvent {
    PointerKind kind;
    DisplayPoint at;
    int32_t steps;
};

struct PointerState {
    std::deque<PointerEvent> waiting;
    bool pressed = false;  // a press went to the screen and its release has not come yet
    ScreenState pressedOn = Splash;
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

// Several moves waiting in a row count as the last.
void queue(PointerKind kind, DisplayPoint at, int32_t steps = 0)
{
    std::deque<PointerEvent>& waiting = pointer().waiting;
    if (kind == PointerKind::Drag && !waiting.empty() && waiting.back().kind == PointerKind::Drag) {
        waiting.back().at = at;
        return;
    }
    waiting.push_back(PointerEvent{kind, at, steps});
}

void releasePress()
{
    pointer().pressed = false;
    dropCarriedCard();
}

void handle(FreecellGame& game, const PointerEvent& event)
{
    PointerState& state = pointer();
    const ScreenState screen = controller().screenState;
    const PointerHandlers& handlers = pointerHandlersFor(screen);
    const bool sameScreen = state.pressed && state.pressedOn == screen;
    switch (event.kind) {
        case PointerKind::Press:
            state.pressed = true;
            state.pressedOn = screen;
            handlers.press(game, event.at);
            break;
        case PointerKind::DoubleClick:
            // The second click belongs to what the first clicked: a screen that the first opened
            // does not take it.
            if (state.pressedOn != screen) {
                state.pressed = false;
                break;
            }
            state.pressed = true;
            handlers.doubleClick(game, event.at);
            break;
        case PointerKind::Drag:
            if (sameScreen) handlers.drag(game, event.at);
            break;
        case PointerKind::Release:
            if (sameScreen) handlers.release(game, event.at);
            releasePress();
            break;
        case PointerKind::Wheel:
            handlers.wheel(game, event.at, event.steps);
            break;
    }
    // A screen left while the button was held drops what it carried.
    if (state.pressed && state.pressedOn != controller().screenState) releasePress();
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
    if (state.pressed && state.pressedOn != controller().screenState) releasePress();
    // A handler may wait (an animation, a message box) and more events come meanwhile: each is
    // taken off before it is handled.
    while (!state.waiting.empty()) {
        PointerEvent event = state.waiting.front();
        state.waiting.pop_front();
        handle(game, event);
    }
    if (state.hovering) showCursorFor(state.hoveredAt);
}

void dropPointerInput()
{
    pointer().waiting.clear();
    releasePress();
}

bool takePointerPress()
{
    std::deque<PointerEvent>& waiting = pointer().waiting;
    while (!waiting.empty()) {
        PointerKind kind = waiting.front().kind;
        waiting.pop_front();
        if (kind == PointerKind::Press || kind == PointerKind::DoubleClick) {
            releasePress();
            return true;
        }
    }
    return false;
}
