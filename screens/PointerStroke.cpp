// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer strokes on the screens: each event to the screen's handlers, a stroke ended by what
// interrupts it.
#include "screens/PointerStroke.h"

#include "screens/Application.h"
#include "screens/ScreenTable.h"

namespace {

void releasePress(Application& app)
{
    PointerStroke& stroke = app.stroke;
    stroke.pressed = false;
    if (void (*ended)(Application&) = pointerHandlersFor(stroke.pressedOn).strokeEnded) ended(app);
}

}  // namespace

void endStrokeIfInterrupted(Application& app)
{
    const PointerStroke& stroke = app.stroke;
    if (stroke.pressed && (stroke.pressedOn != app.game.screenState ||
                           stroke.interruptions != app.input.pointer.pointerInterruptions())) {
        releasePress(app);
    }
}

void handlePointerEvent(Application& app, const PointerEvent& event)
{
    PointerStroke& stroke = app.stroke;
    endStrokeIfInterrupted(app);
    const ScreenState screen = app.game.screenState;
    const PointerHandlers& handlers = pointerHandlersFor(screen);
    const bool sameScreen = stroke.pressed && stroke.pressedOn == screen;
    const Point at(event.x, event.y);
    switch (event.kind) {
        case PointerKind::Press:
            stroke.pressed = true;
            stroke.pressedOn = screen;
            stroke.interruptions = app.input.pointer.pointerInterruptions();
            handlers.press(app, at);
            break;
        case PointerKind::DoubleClick:
            // The second click belongs to what the first clicked: a screen that the first opened
            // does not take it.
            if (stroke.pressedOn != screen) {
                stroke.pressed = false;
                break;
            }
            stroke.pressed = true;
            stroke.interruptions = app.input.pointer.pointerInterruptions();
            handlers.doubleClick(app, at);
            break;
        case PointerKind::Drag:
            if (sameScreen) handlers.drag(app, at);
            break;
        case PointerKind::Release:
            if (sameScreen) handlers.release(app, at);
            releasePress(app);
            break;
        case PointerKind::Wheel:
            handlers.wheel(app, at, event.steps);
            break;
    }
    // A screen left (or a message box shown) while the button was held drops what it carried.
    endStrokeIfInterrupted(app);
}
