// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's messages between the window procedure and the screens: queued in order and handed
// over at the frame's start like the keys; the cursor's look follows what lies under the pointer.
#include "app/PointerInput.h"

#include "platform/os/messages.h"
#include "platform/os/pointer.h"
#include "screens/Application.h"
#include "screens/Board.h"
#include "screens/ScreenTable.h"

namespace {

// The last move the pointer made, for the cursor of a screen that changed under it.
struct Hover {
    bool hovering = false;
    Point at;
};

Hover& hover()
{
    static Hover* state = new Hover();
    return *state;
}

// While the pointer hovers, the cursor shows whether a tap there would do anything.
void showCursorFor(const Application* app, Point at)
{
    bool hand = false;
    if (app != nullptr) hand = pointerHandlersFor(app->game.screenState).clickable(*app, at);
    os::SetCursor(os::LoadCursorW(nullptr, hand ? os::IDC_HAND : os::IDC_ARROW));
}

void queue(PhoneInput& input, PointerKind kind, Point at, int32_t steps = 0)
{
    input.pointer.queuePointerEvent(PointerEvent{kind, at.x, at.y, steps});
}

}  // namespace

void onPointerMessage(PhoneInput& input, const Application* app, os::UINT message, os::WPARAM wParam, os::LPARAM lParam)
{
    const Point at(os::GET_X_LPARAM(lParam), os::GET_Y_LPARAM(lParam));
    switch (message) {
        case os::WM_MOUSEMOVE:
            hover().hovering = true;
            hover().at = at;
            showCursorFor(app, at);
            if ((wParam & os::MK_LBUTTON) != 0) queue(input, PointerKind::Drag, at);
            break;
        case os::WM_LBUTTONDOWN:
            queue(input, PointerKind::Press, at);
            break;
        case os::WM_LBUTTONUP:
            queue(input, PointerKind::Release, at);
            break;
        case os::WM_LBUTTONDBLCLK:
            queue(input, PointerKind::DoubleClick, at);
            break;
        case os::WM_MOUSEWHEEL: {
            const int32_t steps = os::GET_WHEEL_DELTA_WPARAM(wParam) / os::WHEEL_DELTA;
            if (steps != 0) queue(input, PointerKind::Wheel, at, steps);
            break;
        }
        default:
            break;
    }
}

void handlePointerInput(Application& app)
{
    // A key may have left the screen the button was pressed on, or changed what lies under the pointer.
    endStrokeIfInterrupted(app);
    // A handler may wait (an animation, a message box) and more events come meanwhile: each is
    // taken off before it is handled.
    PointerEvent event{};
    while (app.input.pointer.takePointerEvent(&event)) handlePointerEvent(app, event);
    glideCarriedCardsBack(app);
    if (hover().hovering) showCursorFor(&app, hover().at);
}
